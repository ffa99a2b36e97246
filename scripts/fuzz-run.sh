#!/usr/bin/env bash
# Runs every fuzz target of a sanitizer build from its seed corpus for a short time (FUZZ_SECONDS,
# 25 by default). The targets are the files fuzz/fuzz_<name>.cpp: each must have been built
# (build-dir/fuzz-bin/fuzz_<name>, listed in fuzz/CMakeLists.txt) and have a seed corpus in
# fuzz/corpus/<name>/, or nothing runs and the script fails naming what is missing.
#
# Usage: scripts/fuzz-run.sh [build-dir]   (default build-asan/, built with -DSUITE_FUZZ=ON)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}
shopt -s nullglob

names=()
for source in fuzz/fuzz_*.cpp; do
  name=$(basename "$source" .cpp)
  names+=("${name#fuzz_}")
done
if [ ${#names[@]} -eq 0 ]; then
  echo "fuzz run: no fuzz/fuzz_*.cpp" >&2
  exit 1
fi

missing=0
for name in "${names[@]}"; do
  if [ ! -x "$build/fuzz-bin/fuzz_$name" ]; then
    echo "fuzz run: fuzz_$name was not built in $build/fuzz-bin/ (fuzz/CMakeLists.txt)" >&2
    missing=1
  fi
  seeds=(fuzz/corpus/"$name"/*)
  if [ ${#seeds[@]} -eq 0 ]; then
    echo "fuzz run: fuzz_$name has no seed corpus in fuzz/corpus/$name/" >&2
    missing=1
  fi
done
[ "$missing" -eq 0 ] || exit 1

for name in "${names[@]}"; do
  work=$(mktemp -d)
  cp fuzz/corpus/"$name"/* "$work/"
  "$build/fuzz-bin/fuzz_$name" -max_total_time="${FUZZ_SECONDS:-25}" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$work"
  rm -rf "$work"
done
