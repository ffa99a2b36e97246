#!/usr/bin/env bash
# The second CI build: everything built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan, the tests run there, then every fuzz target run from
# its seed corpus for a short time (scripts/fuzz-run.sh). Arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DSUITE_SANITIZE=ON -DSUITE_FUZZ=ON -DSUITE_BENCH=OFF "$@"
cmake --build build-asan -j"$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:detect_odr_violation=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/.ci/lsan.supp:print_suppressions=0
# The web-view tests (label "webview") are left out: Chromium inside Qt's web engine is not built for
# AddressSanitizer and trips it in its own code.
(cd build-asan && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -LE webview)

bash scripts/fuzz-run.sh build-asan
