#!/bin/sh
# table_same_as_native.sh TABLE NATIVE-TABLE: the table tool of another
# build (Windows, under wine) prints byte for byte what the native one
# prints, with the same status, for each form of its table and for values
# at the edges of the C library's number formatting (tiny, huge, not
# finite, negative zero), and for a refused value.
set -u
table=$1
native=$2
[ -x "$native" ] || { echo "no native table tool $native: build the native tree first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
while IFS='|' read -r name arguments; do
    [ -n "$name" ] || continue
    # shellcheck disable=SC2086  # one word per argument
    "$native" $arguments >"$work/native" 2>"$work/native.err"
    expected=$?
    # shellcheck disable=SC2086
    "$table" $arguments >"$work/other" 2>"$work/other.err"
    status=$?
    if [ "$status" -ne "$expected" ] || ! cmp -s "$work/native" "$work/other" ||
        ! cmp -s "$work/native.err" "$work/other.err"; then
        echo "$name ($arguments): status $status, native $expected" >&2
        diff "$work/native" "$work/other" | head -5 >&2
        diff "$work/native.err" "$work/other.err" | head -5 >&2
        failures=$((failures + 1))
    fi
done <<'CASES'
start-up|
friction|--damping 2 --b 0.3
drag RK4|--damping 3 --method 3 --b 0.4
exact|--exact --b 0.1
convergence|--convergence
spreadsheet|--spreadsheet --exact
tiny values|--x0 1e-300 --v0 -4.9e-324
huge values|--m 1e-300 --k 1e300 --dt 1
negative zero|--x0 -0 --v0 -0
not finite|--k 1e308 --dt 1e10 --method 1
refused|--m banana
help|--help
CASES
exit "$failures"
