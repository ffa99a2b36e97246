# What `cmake --graphviz=<file>` draws: the project's own targets and their links, one graph
# (scripts/layering-check.sh reads it).
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
