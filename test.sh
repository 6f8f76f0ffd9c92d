#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test with CTest.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
lq_install_deps
if [ ! -f build-asan/build.ninja ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLQ_SANITIZE=ON -DLQ_BUILD_TESTS=ON
fi
cmake --build build-asan
# The one known leak of a library we use (see the file); a user's own
# options follow and win.
export LSAN_OPTIONS="suppressions=\"$PWD/tests/lsan.supp\"${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Qt wants a private runtime folder; without one of the caller's, a fresh one
# that goes when the run ends.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  lq_runtime_dir=$(mktemp -d)
  trap 'rm -rf -- "$lq_runtime_dir"' EXIT
  export XDG_RUNTIME_DIR=$lq_runtime_dir
fi
cd build-asan
ctest --output-on-failure -j "$(nproc)"
