#!/usr/bin/env bash
# Fails when a tracked C++ source differs from the style of .clang-format; prints each difference.
# To mend: clang-format -i <files>.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
