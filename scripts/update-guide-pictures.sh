#!/bin/sh
# Renders the guide's pictures headless and copies them into docs/guide/.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DVANTREL_BUILD_TESTS=ON
cmake --build build -j "$(nproc)" --target guide_pictures
(cd build && ctest -R '^guide_pictures$' --output-on-failure)
cp build/tests/package/guide/*.png docs/guide/
