#!/bin/sh
# Builds Vantrel with warnings as errors and runs every test: the headless
# unit tests and the end-to-end tests, which start their own virtual X server.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh --test
cmake -S . -B build -DVANTREL_WERROR=ON -DVANTREL_BUILD_TESTS=ON
cmake --build build -j "$(nproc)"
cd build
ctest --output-on-failure -j "$(nproc)"
