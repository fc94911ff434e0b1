#!/bin/sh
# window_run.sh: the real program once, in a virtual X display. xdotool
# types g (the graphs), a screenshot must show the time curves, then m
# (main menu) and q (quit); the program must end with status 0.
#
# Usage: window_run.sh PROGRAM XWD_CHECK OUTDIR. Exit 77 (skipped) when
# Xvfb, xdotool or xwd is missing.
set -u
program=$1
xwd_check=$2
out=$3
for tool in Xvfb xdotool xwd; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
mkdir -p "$out"

# Xvfb picks a free display itself and writes its number.
rm -f "$out/display"
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$out/display" 2>"$out/xvfb.log" &
xvfb=$!
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    kill "$xvfb" 2>/dev/null
}
trap cleanup EXIT
tries=0
until [ -s "$out/display" ]; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && { echo "FAIL: Xvfb did not start"; exit 1; }
    sleep 0.05
done
export DISPLAY=":$(cat "$out/display")"
tries=0
until xdotool getdisplaygeometry >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && { echo "FAIL: Xvfb did not start"; exit 1; }
    sleep 0.05
done

# In a sanitizer build the desktop libraries that the window brings up
# (D-Bus, Mesa) leave blocks unfreed at exit; the program's own code is
# leak-checked by the replay cases, which run the same code headless.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy "$program" >"$out/program.log" 2>&1 &
program_pid=$!
window=""
tries=0
while [ -z "$window" ]; do
    window=$(xdotool search --name '^PENDRAVIK$' 2>/dev/null | head -n 1)
    tries=$((tries + 1))
    [ "$tries" -gt 200 ] && { echo "FAIL: no window appeared"; exit 1; }
    sleep 0.05
done
sleep 0.5
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key g
sleep 3                      # 199 points of 5 ms, and the drawing
xwd -root -silent >"$out/graphs.xwd"
"$xwd_check" "$out/graphs.xwd" "$out/graphs.png" || exit 1
rm -f "$out/graphs.xwd"   # the PNG says the same in far less room
xdotool key m
sleep 0.3
xdotool key q
tries=0
while kill -0 "$program_pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 100 ] && { echo "FAIL: the program did not end after q"; exit 1; }
    sleep 0.05
done
wait "$program_pid"
status=$?
program_pid=""
echo "program ended with status $status"
[ "$status" -eq 0 ]
