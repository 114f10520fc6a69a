#!/bin/sh
# Installs a Vantrel build tree into a fresh prefix and builds small programs
# against it the three ways a game project can: find_package(Vantrel),
# pkg-config (shared, and static with --static), and add_subdirectory on the
# source tree, each with a program that opens a window, one that puts controls
# in it and, installed, a C program with its own SDL window on the embedding
# backend and a C test on the test kit, and loads the kit into Python from
# the tree's own folder. Then makes the Debian package with cpack, unpacks it
# into a scratch root and builds the installed tree's programs against that.
# Each program opens a screen on SDL's dummy drivers and must print OK.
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
pkg_config_path=${PKG_CONFIG_PATH:-}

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
    -DCMAKE_C_FLAGS="$extra_flags" -DCMAKE_CXX_FLAGS="$extra_flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$extra_flags" "$@" \
    >"$work/last.log" 2>&1 || { cat "$work/last.log" >&2; fail "configuring failed: $*"; }
}

build() {
  "$cmake" --build "$@" -j "$jobs" >"$work/last.log" 2>&1 ||
    { cat "$work/last.log" >&2; fail "building failed: $*"; }
}

# An installed Vantrel under a prefix: the headers, nothing of Vantrel's beside
# include/vantrel/, lib/ and share/ (no generic folder names that could
# collide with other libraries'), no internal header, both packages' files,
# and none of Vantrel's build-only flags. Leaves config and pc naming the
# CMake package's file and the pkg-config folder there.
check_tree() {
  tree=$1
  for file in vantrel.h layer.h platform.h controls.h ui_file.h sdl.h testing.h; do
    [ -f "$tree/include/vantrel/$file" ] || fail "$tree: include/vantrel/$file is not installed"
  done
  stray=$(cd "$tree" && find . -mindepth 1 -maxdepth 2 ! -path ./include ! -path ./include/vantrel \
    ! -path ./lib ! -path './lib/*' ! -path ./share ! -path './share/*')
  [ -z "$stray" ] || fail "$tree: installed outside include/vantrel/, lib/ and share/: $stray"
  for file in platform_testing.h controls_testing.h control_record.h text_lines.h; do
    [ -z "$(find "$tree" -name "$file")" ] || fail "$tree: the internal header $file is installed"
  done
  config=$(find "$tree" -name VantrelConfig.cmake)
  [ -n "$config" ] || fail "$tree: VantrelConfig.cmake is not installed"
  for file in vantrel.pc vantrel-sdl.pc; do
    [ -n "$(find "$tree" -name "$file")" ] || fail "$tree: $file is not installed"
  done
  pc=$(dirname "$(find "$tree" -name vantrel.pc)")
  if grep -n -e vantrel_warnings -e Werror -e fsanitize "$(dirname "$config")"/VantrelTargets*.cmake; then
    fail "$tree: the exported targets carry Vantrel's build-only flags"
  fi
}

# The CMake package under a prefix, found there and nowhere else: its static
# targets, the shared one, and the embedding backend from C.
cmake_consumers() {
  at=$1
  label=$2
  dir=$work/$3
  configure -S "$here/consumer" -B "$dir" -DCMAKE_PREFIX_PATH="$at" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
  found=$(sed -n 's/^Vantrel_DIR:[A-Z]*=//p' "$dir/CMakeCache.txt")
  [ "$found" = "$(dirname "$config")" ] || fail "$label found Vantrel in $found, not in $at"
  build "$dir"
  expect_ok "$label consumer" "$dir/consumer"
  expect_ok "$label consumer on the shared library" "$dir/consumer_shared"
  expect_ok "$label consumer with controls" "$dir/controls_consumer"
  expect_ok "$label consumer with controls on the shared library" "$dir/controls_consumer_shared"
  expect_ok "$label C consumer on the embedding backend" "$dir/embed_consumer"
}

needs_shared() {
  readelf -d "$1" | grep -q 'NEEDED.*libvantrel\.so\.0'
}

# The pkg-config modules in the folder $1: vantrel and vantrel-sdl link the
# shared library, which the programs load from there; with --static (and
# -Wl,-Bstatic, so that the linker takes the archives beside it) they link the
# archives, the test kit's too, and need no libvantrel.so at all. The
# backend's C program calls SDL itself with no flags but vantrel-sdl's. A
# Python test loads the library by the path pkg-config gives, as the guide
# shows.
pkgconfig_consumers() {
  PKG_CONFIG_PATH=$1${pkg_config_path:+:$pkg_config_path}
  export PKG_CONFIG_PATH
  label=$2
  dir=$work/$3
  mkdir -p "$dir"
  for module in vantrel vantrel-sdl; do
    [ "$(pkg-config --variable=pcfiledir "$module")" = "$1" ] ||
      fail "$label: pkg-config reads another $module.pc"
  done
  flags=$(pkg-config --cflags --libs vantrel) || fail "$label: pkg-config cannot resolve vantrel"
  case "$flags" in
    *"-lvantrel"*) ;;
    *) fail "$label: pkg-config does not link libvantrel: $flags" ;;
  esac
  sdl_flags=$(pkg-config --cflags --libs vantrel-sdl) ||
    fail "$label: pkg-config cannot resolve vantrel-sdl"
  static_flags=$(pkg-config --static --cflags --libs vantrel) ||
    fail "$label: pkg-config --static cannot resolve vantrel"
  static_sdl_flags=$(pkg-config --static --cflags --libs vantrel-sdl) ||
    fail "$label: pkg-config --static cannot resolve vantrel-sdl"
  libdir=$(pkg-config --variable=libdir vantrel)
  soname=$(readelf -d "$libdir/libvantrel.so" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ "$soname" = "libvantrel.so.0" ] || fail "$label: libvantrel.so has the soname '$soname'"
  # shellcheck disable=SC2086
  "$cxx" -Wall -Wextra -Wpedantic -Werror $extra_flags "$here/consumer/main.cpp" \
    -o "$dir/consumer" $flags || fail "$label: building with pkg-config flags failed: $flags"
  # shellcheck disable=SC2086
  "$cxx" -Wall -Wextra -Wpedantic -Werror $extra_flags "$here/consumer/controls_main.cpp" \
    -o "$dir/controls_consumer" $flags || fail "$label: building controls with pkg-config flags failed"
  # shellcheck disable=SC2086
  cc -std=c11 -Wall -Wextra -Wpedantic -Werror $extra_flags "$here/consumer/embed_main.c" \
    -o "$dir/embed_consumer" $sdl_flags ||
    fail "$label: building the backend's C program with vantrel-sdl's flags failed: $sdl_flags"
  # shellcheck disable=SC2086
  "$cxx" -Wall -Wextra -Wpedantic -Werror $extra_flags "$here/consumer/controls_main.cpp" \
    -o "$dir/static_consumer" -Wl,-Bstatic $static_flags ||
    fail "$label: building with pkg-config --static flags failed: $static_flags"
  # shellcheck disable=SC2086
  cc -std=c11 -Wall -Wextra -Wpedantic -Werror $extra_flags "$here/consumer/embed_main.c" \
    -o "$dir/static_embed_consumer" -Wl,-Bstatic $static_sdl_flags ||
    fail "$label: building the backend's C program with vantrel-sdl's --static flags failed"
  # shellcheck disable=SC2086
  cc -std=c11 -Wall -Wextra -Wpedantic -Werror $extra_flags "$here/consumer/kit_main.c" \
    -o "$dir/kit_consumer" $flags || fail "$label: building the test kit's C test failed"
  # shellcheck disable=SC2086
  cc -std=c11 -Wall -Wextra -Wpedantic -Werror $extra_flags "$here/consumer/kit_main.c" \
    -o "$dir/static_kit_consumer" -Wl,-Bstatic $static_flags ||
    fail "$label: building the test kit's C test with pkg-config --static flags failed"
  for program in consumer controls_consumer embed_consumer kit_consumer; do
    needs_shared "$dir/$program" || fail "$label: $program does not use the shared library"
    LD_LIBRARY_PATH="$libdir" ldd "$dir/$program" | grep -q "libvantrel\.so\.0 => $libdir/" ||
      fail "$label: $program does not load libvantrel.so.0 from $libdir"
  done
  for program in static_consumer static_embed_consumer static_kit_consumer; do
    if needs_shared "$dir/$program"; then fail "$label: $program needs libvantrel.so.0"; fi
  done
  (
    export LD_LIBRARY_PATH="$libdir"
    expect_ok "$label consumer" "$dir/consumer"
    expect_ok "$label consumer with controls" "$dir/controls_consumer"
    expect_ok "$label C consumer on the embedding backend" "$dir/embed_consumer"
    expect_ok "$label C test on the test kit" "$dir/kit_consumer" "$dir"
  )
  (
    unset LD_LIBRARY_PATH
    expect_ok "$label --static consumer with controls" "$dir/static_consumer"
    expect_ok "$label --static C consumer on the embedding backend" "$dir/static_embed_consumer"
    expect_ok "$label --static C test on the test kit" "$dir/static_kit_consumer" "$dir"
    # A sanitized library cannot be loaded into a Python that is not.
    if [ -z "$extra_flags" ]; then
      expect_ok "$label test kit from Python's ctypes" python3 -c '
import ctypes, os, subprocess
libdir = subprocess.run(["pkg-config", "--variable=libdir", "vantrel"],
                        capture_output=True, text=True, check=True).stdout.strip()
kit = ctypes.CDLL(os.path.join(libdir, "libvantrel.so.0"))
kit.TestKitError.restype = ctypes.c_char_p
assert kit.TestKitStart(320, 240) == 1, kit.TestKitError()
assert kit.TestKitRunFrames(2) == 1, kit.TestKitError()
assert kit.TestKitStop() == 1, kit.TestKitError()
print("OK")'
    fi
  )
}

# ---- The installed tree --------------------------------------------------------
"$cmake" --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
check_tree "$prefix"
cmake_consumers "$prefix" "find_package" find
pkgconfig_consumers "$pc" "pkg-config" pc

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
# shellcheck disable=SC2086
cc -std=c11 -Wall -Wextra -Wpedantic -Werror $extra_flags "$source_dir/examples/three_windows.c" \
  -o "$work/pc/c_three" $flags || fail "building the three windows example with pkg-config flags failed"
# The plain SDL2 example with the embedding backend, on vantrel-sdl alone.
# shellcheck disable=SC2086
"$cxx" -Wall -Wextra -Wpedantic -Werror $extra_flags "$source_dir/examples/embed_sdl.cpp" \
  -o "$work/pc/embed_sdl" $sdl_flags || fail "building embed_sdl with vantrel-sdl's flags failed"
c_output=$(LD_LIBRARY_PATH="$libdir" "$work/pc/c_consumer" 2>&1) ||
  fail "the C program failed: $c_output"
echo "package_test: C program: $(printf '%s\n' "$c_output" | tail -n 1)"

# ---- The Debian package ---------------------------------------------------------
# Made from the build tree as a user makes it, unpacked into a scratch root
# (usr/ alone) and used from there as from an installed package.
command -v dpkg-deb >/dev/null 2>&1 || fail "dpkg-deb is missing (scripts/install-deps.sh)"
[ -f "$build_dir/CPackConfig.cmake" ] || fail "the build tree has no CPack configuration"
"$(dirname "$cmake")/cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/deb" \
  >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(find "$work/deb" -maxdepth 1 -name 'libvantrel-dev_*.deb')
[ -n "$deb" ] || fail "cpack made no libvantrel-dev_*.deb: $(ls "$work/deb")"
[ "$(dpkg-deb -f "$deb" Package)" = "libvantrel-dev" ] || fail "the package is named otherwise"
version=$(PKG_CONFIG_PATH="$pc" pkg-config --modversion vantrel)
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
  fail "the package's version $(dpkg-deb -f "$deb" Version) is not Vantrel's $version"
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/[ (].*//')
for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libfontconfig1 \
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev; do
  printf '%s\n' "$depends" | grep -qx "$package" ||
    fail "the package does not depend on $package: $(dpkg-deb -f "$deb" Depends)"
done
root=$work/deb-root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
[ "$(ls -A "$root")" = "usr" ] || fail "the package holds more than usr/: $(ls -A "$root")"
copyright=$root/usr/share/doc/libvantrel-dev/copyright
[ -f "$copyright" ] || fail "the package has no usr/share/doc/libvantrel-dev/copyright"
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the package's copyright file is not in Debian's machine-readable form"
grep -q '^License: ' "$copyright" || fail "the package's copyright file names no license"
check_tree "$root/usr"
cmake_consumers "$root/usr" "the package's find_package" deb-find
pkgconfig_consumers "$pc" "the package's pkg-config" deb-pc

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
# in examples/; on the installed tree and on the unpacked package.
arena_consumer() {
  at=$1
  dir=$work/$2
  [ -f "$at/include/vantrel/testing.h" ] || fail "$at: include/vantrel/testing.h is not installed"
  configure -S "$here/arena_test" -B "$dir" -DCMAKE_PREFIX_PATH="$at" \
    -DARENA_SOURCE_DIR="$source_dir/examples" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
  build "$dir"
  expect_ok "the arena's test on the test kit in $at" "$dir/arena_test" \
    "$source_dir/examples/arena_inventory.png"
}
arena_consumer "$prefix" arena
arena_consumer "$root/usr" deb-arena

echo "package_test: all consumers built and ran"
