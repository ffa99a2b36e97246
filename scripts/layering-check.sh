#!/usr/bin/env bash
# Fails when a target links a target whose folder comes after its own in the build order, or
# depends on one to be built first (add_dependencies), and names every such link. The order is the top CMakeLists.txt's: its foreach list of folders, then
# the folders it adds one by one (bench/, fuzz/); a listed folder whose CMakeLists.txt defines no
# target of its own (core_module/) stands for its subfolders in the order it adds them. A target
# belongs to the deepest listed folder that holds it, so a folder's tests/ and testsupport/ count
# as the folder.
#
# Usage: scripts/layering-check.sh [build-dir]   (default build/, configured already)
# The links are what `cmake --graphviz` draws (CMakeGraphVizOptions.cmake: the project's own
# targets only); each target's folder comes from CMake's file API, or for an interface library
# without sources of its own, which the file API leaves out, from its add_library line.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "layering check: $build is not a configured build folder" >&2
  exit 2
fi
query="$build/.cmake/api/v1/query/client-layering-check"
mkdir -p "$query"
touch "$query/codemodel-v2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --graphviz="$work/links.dot" "$build" > "$work/configure.log" || {
  cat "$work/configure.log" >&2
  exit 2
}

python3 - "$build" "$work/links.dot" <<'EOF'
import glob
import json
import os
import re
import subprocess
import sys

build, dot = sys.argv[1], sys.argv[2]


def cmake_text(folder):
    path = os.path.join(folder, "CMakeLists.txt") if folder else "CMakeLists.txt"
    with open(path, encoding="utf-8") as f:
        return re.sub(r"#[^\n]*", "", f.read())


def added_folders(folder):
    """The folders a CMakeLists.txt adds, in its order, a foreach list over add_subdirectory expanded."""
    lists, order = {}, []
    for m in re.finditer(r"\bforeach\s*\(\s*(\w+)\s+([^)]*)\)|\badd_subdirectory\s*\(\s*([^)\s]+)", cmake_text(folder)):
        if m.group(1):
            lists[m.group(1)] = m.group(2).split()
            continue
        arg = m.group(3)
        var = re.fullmatch(r"\$\{(\w+)\}", arg)
        names = lists.get(var.group(1), []) if var else [arg]
        order += [os.path.join(folder, name) if folder else name for name in names]
    return order


# The file API's answer: each target the code model knows, with its folder.
replies = os.path.join(build, ".cmake/api/v1/reply")
with open(sorted(glob.glob(os.path.join(replies, "index-*.json")))[-1], encoding="utf-8") as f:
    index = json.load(f)
reply = index["reply"]["client-layering-check"]["codemodel-v2"]
with open(os.path.join(replies, reply["jsonFile"]), encoding="utf-8") as f:
    configuration = json.load(f)["configurations"][0]
folder_of = {}
for directory in configuration["directories"]:
    source = "" if directory["source"] == "." else directory["source"]
    for i in directory.get("targetIndexes", []):
        folder_of[configuration["targets"][i]["name"]] = source

# Interface libraries without sources of their own: by their add_library line.
tracked = subprocess.run(["git", "ls-files", "*CMakeLists.txt"], capture_output=True, text=True, check=True)
for path in tracked.stdout.split():
    folder = os.path.dirname(path)
    for m in re.finditer(r"\badd_library\s*\(\s*([\w.+-]+)\s+INTERFACE\b", cmake_text(folder)):
        folder_of.setdefault(m.group(1), folder)

folders_with_targets = set(folder_of.values())
order = []
for folder in added_folders(""):
    if folder in folders_with_targets:
        order.append(folder)
    else:
        order += added_folders(folder)


def rank(target):
    folder = folder_of.get(target)
    if folder is None:
        return None, None
    best = None
    for i, listed in enumerate(order):
        if folder == listed or folder.startswith(listed + "/"):
            if best is None or len(listed) > len(order[best]):
                best = i
    return best, folder


nodes, links = {}, []
with open(dot, encoding="utf-8") as f:
    for line in f:
        node = re.match(r'\s*"(node\d+)" \[ label = "([^"]+)"', line)
        if node:
            nodes[node.group(1)] = node.group(2)
        link = re.match(r'\s*"(node\d+)" -> "(node\d+)"', line)
        if link:
            links.append((link.group(1), link.group(2)))

faults = []
for name in sorted(set(nodes.values())):
    place, folder = rank(name)
    if folder is None:
        faults.append(f"{name}: no folder known for this target")
    elif place is None:
        faults.append(f"{name}: its folder {folder}/ is in no list of folders")
for source, target in links:
    a, b = nodes[source], nodes[target]
    (ra, fa), (rb, fb) = rank(a), rank(b)
    if ra is not None and rb is not None and rb > ra:
        faults.append(f"{a} ({fa}/) links {b} ({fb}/), whose folder {order[rb]}/ comes after {order[ra]}/")

if faults:
    print("layering check failed:")
    for fault in faults:
        print("  " + fault)
    sys.exit(1)
print(f"layering check: {len(nodes)} targets in {len(order)} folders, {len(links)} links, none to a later folder")
print("folders, lowest first: " + " ".join(order))
EOF
