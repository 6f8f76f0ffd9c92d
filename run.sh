#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the program.
# Arguments are passed to the program (a project file to open).
set -euo pipefail
# Check first, before minutes of installing and building: the program opens
# a window. QT_QPA_PLATFORM set means the user chose a platform themselves.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh opens a window, so it needs a display (a desktop session, or ssh -X)" >&2
  exit 1
fi
cd "$(dirname "$0")"
source scripts/deps.sh
lq_install_deps
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLQ_BUILD_TESTS=OFF
fi
cmake --build build
exec ./build/src/app/lumiquad "$@"
