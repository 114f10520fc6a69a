#!/bin/sh
# Runs a fuzzer on a copy of its seed corpus.
#   run_fuzz.sh run FUZZER CORPUS WORKDIR SECONDS
#   run_fuzz.sh build SOURCE TREE SECONDS CLANG CLANGXX [TARGET CORPUS WORKNAME]
# "build" first configures and builds a clang tree with VANTREL_FUZZ=ON (kept
# between runs, so later runs only rebuild what changed), then runs as "run";
# TARGET defaults to window_fuzzer with its corpus, run in tests/fuzz/run of
# the tree, and WORKNAME names another folder there.
set -eu

run() {
  fuzzer=$1 corpus=$2 work=$3 seconds=$4
  rm -rf "$work/corpus"
  mkdir -p "$work/corpus" "$work/artifacts"
  cp "$corpus"/* "$work/corpus/"
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  # Every sanitizer finding stops the run; UBSan prints where it happened.
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
  "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$work/artifacts/" "$work/corpus"
}

mode=$1
shift
case $mode in
  run)
    run "$@"
    ;;
  build)
    source=$1 tree=$2 seconds=$3 clang=$4 clangxx=$5
    target=${6:-window_fuzzer} corpus=${7:-$source/tests/fuzz/corpus} workname=${8:-run}
    mkdir -p "$tree"
    cmake -S "$source" -B "$tree" -DCMAKE_C_COMPILER="$clang" -DCMAKE_CXX_COMPILER="$clangxx" \
      -DVANTREL_FUZZ=ON -DVANTREL_BUILD_BENCH=OFF >"$tree/configure.log" 2>&1 ||
      { cat "$tree/configure.log"; exit 1; }
    cmake --build "$tree" --target "$target" -j "$(nproc)"
    run "$tree/tests/fuzz/$target" "$corpus" "$tree/tests/fuzz/$workname" "$seconds"
    ;;
  *)
    echo "usage: $0 run|build ..." >&2
    exit 2
    ;;
esac
