#!/bin/sh
# Copies the screenshots that the end-to-end tests took in build/ into docs/,
# where the README shows them. Run scripts/test.sh first.
set -eu
cd "$(dirname "$0")/.."
for name in fourwindows manywindows; do
  cp "build/tests/e2e/screenshots/$name.png" "docs/$name.png"
done
echo "update-screenshots: docs/fourwindows.png and docs/manywindows.png updated"
