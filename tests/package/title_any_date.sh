#!/bin/sh
# title_any_date.sh PROGRAM GOLDEN.png: the package check's title test
# passes whatever the date, with the window's clock set by faketime to days
# whose date texts are narrower and wider than the golden picture's.
# Skipped (77) without faketime or what title_shows.py needs.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../support/xvfb.sh"
need_tools faketime
for day in 2027-01-02 2030-10-10 2028-02-29 1999-12-31; do
    status=0
    faketime "$day 12:00:00" python3 "$here/title_shows.py" "$1" "$2" || status=$?
    [ "$status" -eq 77 ] && exit 77
    [ "$status" -eq 0 ] || fail "the title screen did not show on $day"
done
