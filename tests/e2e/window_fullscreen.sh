#!/bin/sh
# window_fullscreen.sh: full screen on a 1366 x 768 display (a common laptop
# and projector), under a window manager. pendravik --fullscreen must fill
# the height at 4:3, 1024 x 768 from column 171, the graphs drawn exactly as
# the window device scales the replay's shot of them, the bars black;
# Alt+Enter gives the window at scale 1 showing the shot itself, and
# Alt+Enter again full screen as before. SIGTERM then ends it with status 0.
#
# Usage: window_fullscreen.sh PROGRAM XWD_CHECK OUTDIR REPLAY PNG_COMPARE.
# Exit 77 (skipped) when Xvfb, xdotool, xwd, xwininfo or openbox is missing.
set -u
program=$1
xwd_check=$2
out=$3
replay=$4
png_compare=$5
. "$(dirname "$0")/../support/xvfb.sh"
need_tools Xvfb xdotool xwd xwininfo openbox
mkdir -p "$out"
end_on_exit TERM
start_xvfb 1366x768x24
openbox >"$out/openbox.log" 2>&1 &
wm=$!
sleep 1

{
    echo "date $(date +'%Y %-m %-d')"
    echo "key g"
    echo "shot graphs.png"
    echo "key m"
    echo "key q"
} >"$out/graphs.script"
(cd "$out" && "$replay" graphs.script >graphs.log 2>&1) || fail "the replay of the graphs failed"

ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy "$program" --fullscreen >"$out/program.log" 2>&1 &
program_pid=$!
wait_for_window
size() { # the window's size, WIDTHxHEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "${WIDTH}x$HEIGHT"
}
# Up to 20 s, as the screen checks below: a loaded machine may keep the
# window manager from resizing the window for seconds.
wait_size() {
    tries=0
    until [ "$(size)" = "$1" ]; do
        tries=$((tries + 1))
        [ "$tries" -gt 400 ] && fail "the window is $(size), not $1"
        sleep 0.05
    done
}
# The checks below grab the screen until it shows what they expect or 20 s
# have passed: on a loaded machine (a sanitizer build, two cores) drawing
# may take long, so no fixed pause is trusted.
until_shown() { # DESCRIPTION COMMAND...
    what=$1
    shift
    tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ]; then
            "$@"
            fail "$what"
        fi
        sleep 0.2
    done
}
wait_size 1366x768
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key g
full_shows_shot() {
    xwd -root -silent >"$out/full.xwd" && "$xwd_check" --fill 171 0 1024 768 "$out/full.xwd" "$out/graphs.png"
}
check_full() {
    until_shown "full screen ($1) is not the shot scaled" full_shows_shot
}
check_full "first"
xdotool key alt+Return
wait_size 640x480
# Inside the window manager's frame: xwininfo says where the window itself is.
x=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *//p')
y=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left Y: *//p')
window_shows_shot() {
    xwd -root -silent >"$out/window.xwd" &&
        "$xwd_check" --screen "$x" "$y" 1 "$out/window.xwd" "$out/window.png" &&
        "$png_compare" "$out/graphs.png" "$out/window.png"
}
until_shown "the window at scale 1 is not the shot" window_shows_shot
xdotool key alt+Return
wait_size 1366x768
check_full "again"
rm -f "$out/full.xwd" "$out/window.xwd"
kill -TERM "$program_pid"
wait "$program_pid"
status=$?
program_pid=""
echo "full screen and back as expected; program ended with status $status"
[ "$status" -eq 0 ]
