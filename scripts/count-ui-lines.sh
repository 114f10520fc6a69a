#!/bin/sh
# Counts the lines of a program that make and place its windows and
# controls: those between its "---- UI" marker comments, blank lines and
# comment lines left out.
# usage: count-ui-lines.sh FILE...
set -eu
for file in "$@"; do
  count=$(awk '/---- UI ends ----/ { inside = 0 }
    inside && !/^[[:space:]]*$/ && !/^[[:space:]]*(\/\*|\/\/|#)/ { n++ }
    /---- UI:/ { inside = 1 }
    END { print n + 0 }' "$file")
  echo "$file: $count lines"
done
