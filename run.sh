#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the program.
# Arguments are passed to the program (a project file to open).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
lq_install_deps
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLQ_BUILD_TESTS=OFF
fi
cmake --build build
exec ./build/src/app/lumiquad "$@"
