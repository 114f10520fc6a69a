#!/bin/sh
# Builds Vantrel with warnings as errors and runs every test: the headless
# unit tests, the end-to-end tests, which start their own virtual X server,
# and a short fuzzing run; then the whole suite again under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh --test
cmake -S . -B build -DVANTREL_WERROR=ON -DVANTREL_BUILD_TESTS=ON
cmake --build build -j "$(nproc)"
(cd build && ctest --output-on-failure -j "$(nproc)")

# The fuzzer is built with the sanitizers already; the sanitized tree runs
# everything else.
cmake -S . -B build-asan -DVANTREL_WERROR=ON -DVANTREL_BUILD_TESTS=ON -DVANTREL_SANITIZE=ON
cmake --build build-asan -j "$(nproc)"
(cd build-asan && ctest --output-on-failure -j "$(nproc)" -E '^fuzz')
