#!/bin/sh
# Times whole frames, flip included: Vantrel against a hand-written SDL loop
# and the one-copy floor. Headless on SDL's dummy video driver first (its
# figures are plotted into docs/frame_cost.png), then, when Xvfb is there, in
# a 1280x1024 virtual X server with the renderer SDL picks and with SDL's
# software renderer. Then the same for a program that embeds Vantrel in its
# own SDL renderer, the frames after a burst of wheel notches in each
# wheel mode, the cost per glyph of cached text, what controls cost a
# frame and the heap, and tables, trees and multi-line text as they grow.
set -eu
cd "$(dirname "$0")/.."

sh scripts/install-deps.sh --bench
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVANTREL_BUILD_TESTS=OFF
cmake --build build-bench -j "$(nproc)" --target frame_bench embed_bench wheel_bench text_bench \
  controls_bench table_bench tree_bench textarea_bench
bench=build-bench/bench/frame_bench
embed=build-bench/bench/embed_bench

echo "== headless"
"$bench" --plot docs/frame_cost.png "$@"
echo "== headless, embedded in a program's own renderer"
"$embed"
echo "== headless, wheel bursts"
build-bench/bench/wheel_bench
echo "== headless, text"
build-bench/bench/text_bench
echo "== headless, controls"
build-bench/bench/controls_bench
echo "== headless, tables"
build-bench/bench/table_bench
echo "== headless, trees"
build-bench/bench/tree_bench
echo "== headless, multi-line text"
build-bench/bench/textarea_bench

command -v Xvfb >/dev/null 2>&1 || exit 0
display=:97
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
sleep 1
echo "== Xvfb, the renderer SDL picks"
DISPLAY=$display "$bench" --display "$@"
echo "== Xvfb, SDL_RENDER_DRIVER=software"
DISPLAY=$display SDL_RENDER_DRIVER=software "$bench" --display "$@"
echo "== Xvfb, embedded, the renderer SDL picks"
DISPLAY=$display "$embed" --display
echo "== Xvfb, embedded, SDL_RENDER_DRIVER=software"
DISPLAY=$display SDL_RENDER_DRIVER=software "$embed" --display
