#!/bin/sh
# Installs the Debian packages that building Vantrel and making its Debian
# package need (cpack's DEB generator reads the libraries' dependencies with
# file and dpkg-shlibdeps, which comes with build-essential); with --test also
# those the tests use (a virtual X server, input and screenshot tools, X
# damage reports for counting frames, valgrind, clang with libFuzzer and
# clang-format, a window manager for the tests of a desktop window, a CJK
# font and a color emoji font for the tests of fallback fonts, and pytest for
# the test kit's Python test),
# with --bench those the benchmark's plot needs. Returns at
# once when everything is installed already.
set -eu

build_packages="build-essential cmake pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev \
libfontconfig-dev fontconfig fonts-dejavu-core xfonts-base file"
test_packages="libgtest-dev googletest zlib1g-dev python3 python3-pytest libx11-dev libxdamage-dev xvfb xdotool imagemagick \
x11-utils openbox valgrind clang libclang-rt-14-dev clang-format fonts-droid-fallback \
fonts-noto-color-emoji"

bench_packages="gnuplot-nox"

packages=$build_packages
case "${1:-}" in
  --test) packages="$packages $test_packages" ;;
  --bench) packages="$packages $bench_packages" ;;
esac

missing=""
for package in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  case "$status" in
    *" installed") ;;
    *) missing="$missing $package" ;;
  esac
done

if [ -z "$missing" ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "install-deps: these packages are missing and neither root nor sudo is available:$missing" >&2
  exit 1
fi

echo "install-deps: installing$missing"
export DEBIAN_FRONTEND=noninteractive
# The package lists of a fresh machine are empty; fetch them once.
if [ -z "$(ls -A /var/lib/apt/lists 2>/dev/null | grep -v -e '^lock$' -e '^partial$' || true)" ]; then
  $as_root apt-get update
fi
# shellcheck disable=SC2086
if ! $as_root apt-get install -y --no-install-recommends $missing; then
  # Stale lists name versions the mirror no longer has: refresh and retry.
  $as_root apt-get update
  # shellcheck disable=SC2086
  $as_root apt-get install -y --no-install-recommends $missing
fi
