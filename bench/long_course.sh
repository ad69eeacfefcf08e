#!/usr/bin/env bash
# Writes a long headless course to standard output, for measuring memory against the number of
# keys: the opening of bench/course.keys up to the main menu, then N moves of the menu
# highlight (Down and Up in turn; 1,000,000 unless N is given), then out through "Exit Demo".
#   bench/long_course.sh [N] >long.keys
set -euo pipefail
n=${1:-1000000}
case $n in '' | *[!0-9]*) echo "usage: $0 [NUMBER-OF-MOVES]" >&2; exit 2 ;; esac
here=$(cd "$(dirname "$0")" && pwd)
echo "# The opening of the course, $n moves of the main menu's highlight, and out."
# The first group of keys of the course: they lead to the main menu.
awk '/^$/ && keys { exit } /^[^#]/ { keys = 1 } keys { print }' "$here/course.keys"
awk -v n="$n" 'BEGIN { for (i = 0; i + 1 < n; i += 2) print "Down Up"; if (n % 2) print "Down" }'
echo 'End Enter         # "Exit Demo"'
