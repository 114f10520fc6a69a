#!/bin/sh
# Builds Vantrel into build-run/ and runs the manywindows demo on the current
# desktop.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF -DVANTREL_BUILD_BENCH=OFF
cmake --build build-run -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: built build-run/demos/manywindows and build-run/demos/fourwindows, but no desktop" >&2
  echo "run: is available (DISPLAY is not set). Start them from a desktop session." >&2
  exit 1
fi
exec build-run/demos/manywindows
