#!/bin/sh
# Builds Vantrel into build/ and runs the manywindows demo on the current
# desktop.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run: built build/demos/manywindows and build/demos/fourwindows, but no desktop" >&2
  echo "run: is available (DISPLAY is not set). Start them from a desktop session." >&2
  exit 1
fi
exec build/demos/manywindows
