#!/bin/sh
# Measures the frame cost of Vantrel against a hand-written SDL loop and the
# one-copy floor, headless, and plots ms per frame against the window count
# into docs/frame_cost.png.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh --bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF
cmake --build build-bench -j "$(nproc)" --target frame_bench
build-bench/bench/frame_bench --plot docs/frame_cost.png "$@"
