#!/bin/sh
# window_preset.sh: the real program with a preset on its command line, one
# value of it refused, in a virtual X display: the refusal is on standard
# error as the window opens, F12's table is pendravik-table's with the good
# values, and after Quit the program ends with status 2.
#
# Usage: window_preset.sh PROGRAM TABLE OUTDIR. Exit 77 (skipped) when Xvfb
# or xdotool is missing.
set -u
program=$1
table=$2
out=$3
. "$(dirname "$0")/../support/xvfb.sh"
need_tools Xvfb xdotool
mkdir -p "$out"

end_on_exit TERM
start_xvfb 1280x1024x24

rm -rf "$out/pictures"
mkdir -p "$out/pictures"
# As in window_run.sh: the desktop libraries' blocks are not the program's.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy XDG_PICTURES_DIR="$out/pictures" \
    "$program" --m 2.5 --k x --method 1 --delay 0 >"$out/program.log" 2>&1 &
program_pid=$!
wait_for_window
grep -q "^pendravik: --k: 'x' is not a decimal number: refused, the start-up value stays\$" "$out/program.log" ||
    fail "the refused value is not named on standard error: $(cat "$out/program.log")"
sleep 0.5 # as in window_run.sh: the window takes keys once shown
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key F12
# Up to 20 s: a loaded machine may take seconds to answer the key.
wait_until 400 "the title does not say the export was saved" xdotool search --name '^PENDRAVIK: saved '
set -- "$out"/pictures/pendravik-*.csv
if [ $# -ne 1 ] || [ ! -f "$1" ]; then fail "F12 left no table"; fi
"$table" --m 2.5 --method 1 --delay 0 >"$out/table.csv"
cmp "$out/table.csv" "$1" || fail "F12's table differs from pendravik-table's with the preset's good values"
# Quit: q on the title screen clears it, a second q quits; a loaded
# machine may take a while for each.
tries=0
while kill -0 "$program_pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 40 ] && fail "the program did not end after Quit"
    xdotool key q 2>/dev/null
    sleep 0.5
done
wait "$program_pid"
status=$?
program_pid=""
echo "program ended with status $status"
[ "$status" -eq 2 ] || fail "a run with a refused preset value must end with status 2: $(cat "$out/program.log")"
