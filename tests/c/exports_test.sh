#!/bin/sh
# libvantrel.so exports exactly the functions its public headers declare:
# nothing internal leaks out, and nothing public is missing.
#
# usage: exports_test.sh LIBRARY HEADER...
set -eu
library=$1
shift
declared=$(sed -n 's/^[A-Za-z_][A-Za-z0-9_ *]*[ *]\([A-Z][A-Za-z0-9]*\)(.*/\1/p' "$@" | sort -u)
exported=$(nm -D --defined-only "$library" | awk '$2 == "T" { print $3 }' | sort -u)
leaked=$(printf '%s\n' "$exported" | grep -vxF "$declared" || true)
missing=$(printf '%s\n' "$declared" | grep -vxF "$exported" || true)
[ -z "$leaked" ] || { echo "exported but not declared: $leaked"; exit 1; }
[ -z "$missing" ] || { echo "declared but not exported: $missing"; exit 1; }
echo "exports_test: $(printf '%s\n' "$exported" | wc -l) functions, all declared"
