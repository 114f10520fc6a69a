#!/bin/sh
# Installs a Vantrel build tree into a fresh prefix and builds small programs
# against it the three ways a game project can: find_package(Vantrel),
# pkg-config, and add_subdirectory on the source tree, each with a program
# that opens a window and one that puts controls in it. Each program opens a
# screen on SDL's dummy drivers and must print OK.
#
# usage: package_test.sh SOURCE_DIR BUILD_DIR CMAKE CXX GENERATOR BUILD_TYPE [EXTRA_FLAGS]
# EXTRA_FLAGS go to the consumers' compile and link lines (the sanitizer
# flags of a sanitized build tree, whose libraries need them).
set -eu

source_dir=$1
build_dir=$2
cmake=$3
cxx=$4
generator=$5
build_type=${6:-RelWithDebInfo}
extra_flags=${7:-}
here=$source_dir/tests/package
jobs=$(nproc 2>/dev/null || echo 2)

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-package.XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
prefix=$work/prefix

fail() {
  echo "package_test: $*" >&2
  exit 1
}

# Runs a consumer program and checks that its last line is OK.
expect_ok() {
  name=$1
  shift
  output=$("$@" 2>&1) || fail "$name exited with $?: $output"
  last=$(printf '%s\n' "$output" | tail -n 1)
  [ "$last" = "OK" ] || fail "$name printed: $output"
  echo "package_test: $name: OK"
}

configure() {
  "$cmake" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE="$build_type" \
    -DCMAKE_CXX_FLAGS="$extra_flags" -DCMAKE_EXE_LINKER_FLAGS="$extra_flags" "$@" \
    >"$work/last.log" 2>&1 || { cat "$work/last.log" >&2; fail "configuring failed: $*"; }
}

build() {
  "$cmake" --build "$@" -j "$jobs" >"$work/last.log" 2>&1 ||
    { cat "$work/last.log" >&2; fail "building failed: $*"; }
}

# ---- The installed tree --------------------------------------------------------
"$cmake" --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
for file in vantrel.h layer.h platform.h controls.h sdl.h; do
  [ -f "$prefix/include/vantrel/$file" ] || fail "include/vantrel/$file is not installed"
done
# Nothing of Vantrel's beside include/vantrel/, lib/ and share/: no generic
# folder names that could collide with other libraries'.
stray=$(cd "$prefix" && find . -mindepth 1 -maxdepth 2 ! -path ./include ! -path ./include/vantrel \
  ! -path ./lib ! -path './lib/*' ! -path ./share ! -path './share/*')
[ -z "$stray" ] || fail "installed outside include/vantrel/, lib/ and share/: $stray"
for file in platform_testing.h controls_testing.h control_record.h; do
  [ -z "$(find "$prefix" -name "$file")" ] || fail "the internal header $file is installed"
done
config=$(find "$prefix" -name VantrelConfig.cmake)
[ -n "$config" ] || fail "VantrelConfig.cmake is not installed"
pc=$(find "$prefix" -name vantrel.pc)
[ -n "$pc" ] || fail "vantrel.pc is not installed"
# Vantrel's own warning flags (and the target carrying them) stay in its build.
if grep -n -e vantrel_warnings -e Werror -e fsanitize "$(dirname "$config")"/VantrelTargets*.cmake; then
  fail "the exported targets carry Vantrel's build-only flags"
fi

# ---- find_package(Vantrel) ---------------------------------------------------------
configure -S "$here/consumer" -B "$work/find" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
found=$(sed -n 's/^Vantrel_DIR:[A-Z]*=//p' "$work/find/CMakeCache.txt")
[ "$found" = "$(dirname "$config")" ] || fail "find_package found Vantrel in $found, not in $prefix"
build "$work/find"
expect_ok "find_package consumer" "$work/find/consumer"
expect_ok "find_package consumer on the shared library" "$work/find/consumer_shared"
expect_ok "find_package consumer with controls" "$work/find/controls_consumer"
expect_ok "find_package consumer with controls on the shared library" \
  "$work/find/controls_consumer_shared"

# ---- pkg-config ------------------------------------------------------------------
PKG_CONFIG_PATH=$(dirname "$pc")${PKG_CONFIG_PATH:+:$PKG_CONFIG_PATH}
export PKG_CONFIG_PATH
[ "$(pkg-config --variable=pcfiledir vantrel)" = "$(dirname "$pc")" ] ||
  fail "pkg-config reads another vantrel.pc"
flags=$(pkg-config --cflags --libs vantrel) || fail "pkg-config cannot resolve vantrel"
case "$flags" in
  *"-lvantrel"*) ;;
  *) fail "pkg-config does not link libvantrel: $flags" ;;
esac
libdir=$(pkg-config --variable=libdir vantrel)
soname=$(readelf -d "$libdir/libvantrel.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = "libvantrel.so.0" ] || fail "libvantrel.so has the soname '$soname'"
mkdir -p "$work/pc"
# shellcheck disable=SC2086
"$cxx" -Wall -Wextra -Wpedantic -Werror $extra_flags "$here/consumer/main.cpp" \
  -o "$work/pc/consumer" $flags || fail "building with pkg-config flags failed: $flags"
# shellcheck disable=SC2086
"$cxx" -Wall -Wextra -Wpedantic -Werror $extra_flags "$here/consumer/controls_main.cpp" \
  -o "$work/pc/controls_consumer" $flags || fail "building controls with pkg-config flags failed"
(
  export LD_LIBRARY_PATH="$libdir"
  expect_ok "pkg-config consumer" "$work/pc/consumer"
  expect_ok "pkg-config consumer with controls" "$work/pc/controls_consumer"
)
readelf -d "$work/pc/consumer" | grep -q 'NEEDED.*libvantrel.so.0' ||
  fail "the pkg-config consumer does not use the shared library"

# ---- A C program with pkg-config alone ---------------------------------------------
# shellcheck disable=SC2086
cc -std=c11 -Wall -Wextra -Wpedantic -Werror $extra_flags "$source_dir/tests/c/c_api_test.c" \
  -o "$work/pc/c_consumer" $flags || fail "building the C program with pkg-config flags failed"
# shellcheck disable=SC2086
cc -std=c11 -Wall -Wextra -Wpedantic -Werror $extra_flags "$source_dir/examples/windows_in_c.c" \
  -o "$work/pc/c_example" $flags || fail "building the C example with pkg-config flags failed"
# shellcheck disable=SC2086
cc -std=c11 -Wall -Wextra -Wpedantic -Werror $extra_flags "$source_dir/examples/form_in_c.c" \
  -o "$work/pc/c_form" $flags || fail "building the C form example with pkg-config flags failed"
# A plain SDL2 program with the embedding backend: it links SDL for its own
# calls, and Vantrel with the same flags.
# shellcheck disable=SC2086
"$cxx" -Wall -Wextra -Wpedantic -Werror $extra_flags "$source_dir/examples/embed_sdl.cpp" \
  -o "$work/pc/embed_sdl" $flags $(pkg-config --libs sdl2) ||
  fail "building embed_sdl with pkg-config flags failed"
c_output=$(LD_LIBRARY_PATH="$libdir" "$work/pc/c_consumer" 2>&1) ||
  fail "the C program failed: $c_output"
echo "package_test: C program: $(printf '%s\n' "$c_output" | tail -n 1)"

# ---- add_subdirectory on the source tree -------------------------------------------
configure -S "$here/subproject" -B "$work/sub" -DVANTREL_SOURCE_DIR="$source_dir"
tests=$(cd "$work/sub" && "$(dirname "$cmake")/ctest" -N | sed -n 's/^ *Test *#[0-9]*: *//p')
[ "$tests" = "game_runs" ] || fail "add_subdirectory registered tests of Vantrel's: $tests"
build "$work/sub" --target game game_with_controls
expect_ok "add_subdirectory consumer" "$work/sub/game"
expect_ok "add_subdirectory consumer with controls" "$work/sub/game_with_controls"
"$cmake" --install "$work/sub" --prefix "$work/sub-prefix" >"$work/last.log" 2>&1 ||
  { cat "$work/last.log" >&2; fail "installing the add_subdirectory consumer failed"; }
[ ! -e "$work/sub-prefix/include" ] || fail "add_subdirectory(vantrel) installs Vantrel's files"

# ---- The arena example's test on the installed test kit --------------------------
# A game's own UI test: the arena's module and examples/arena_test.c, built
# with find_package(Vantrel) and Vantrel::testkit, against the golden kept
# in examples/.
[ -f "$prefix/include/vantrel/testing.h" ] || fail "include/vantrel/testing.h is not installed"
configure -S "$here/arena_test" -B "$work/arena" -DCMAKE_PREFIX_PATH="$prefix" \
  -DARENA_SOURCE_DIR="$source_dir/examples" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
build "$work/arena"
expect_ok "the arena's test on the installed test kit" "$work/arena/arena_test" \
  "$source_dir/examples/arena_inventory.png"

echo "package_test: all consumers built and ran"
