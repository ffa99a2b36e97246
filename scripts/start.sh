#!/usr/bin/env bash
# Installs what the build needs, builds the suite and starts it from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
if [ -x build/bin/Brevlon ]; then
  exec build/bin/Brevlon "$@"
fi
echo "Everything is built; the shell (Brevlon) is not part of the build yet, so there is nothing to start."
