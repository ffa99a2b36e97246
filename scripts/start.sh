#!/usr/bin/env bash
# Installs what the build needs, builds the suite and starts the shell (Brevlon) from its program
# folder. Arguments are passed to the shell.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
exec build/bin/Brevlon "$@"
