#!/bin/sh
# window_plain_x.sh: the window on a 1366 x 768 display without a window
# manager (a kiosk, plain X), where nothing honours a request for full
# screen and a window has no frame. It opens at 1024 x 768 from column 171
# (the whole height at 4:3); Alt+Enter makes the window itself the
# display's size, 1366 x 768 at 0,0, the graphs filling its height at 4:3
# from column 171 exactly as the window device scales the replay's shot,
# the bars black, where it once drew them cropped into the unchanged
# window; Alt+Enter again gives the window back as it was. pendravik
# --fullscreen opens so at once. SIGTERM then ends it with status 0.
#
# Usage: window_plain_x.sh PROGRAM XWD_CHECK OUTDIR REPLAY. Exit 77
# (skipped) when Xvfb, xdotool, xwd or xwininfo is missing.
set -u
program=$1
xwd_check=$2
out=$3
replay=$4
. "$(dirname "$0")/../support/xvfb.sh"
need_tools Xvfb xdotool xwd xwininfo
mkdir -p "$out"
end_on_exit TERM
start_xvfb 1366x768x24
graphs_shot "$replay"

# wait_place X Y WIDTHxHEIGHT: the window there within 20 s.
wait_place() {
    wait_size "$3"
    wait_until 400 "the window is at $(window_place), not $1 $2" test "$(window_place)" = "$1 $2"
}
check_full() {
    until_shown "the full screen ($1) is not the shot scaled" display_shows_shot 171 0 1024 768
}

start_program
wait_place 171 0 1024x768
xdotool key g
until_shown "the window is not the shot scaled" window_fills_shot
xdotool key alt+Return
wait_place 0 0 1366x768
check_full "first"
xdotool key alt+Return
wait_place 171 0 1024x768
until_shown "the window back is not the shot scaled" window_fills_shot
xdotool key alt+Return
wait_place 0 0 1366x768
check_full "again"
end_program
echo "the window opens at 1024 x 768; Alt+Enter sizes it to the display and back"

start_program --fullscreen
wait_place 0 0 1366x768
xdotool key g
check_full "from the start"
xdotool key alt+Return
wait_place 171 0 1024x768
end_program
rm -f "$out/full.xwd" "$out/window.xwd"
echo "--fullscreen opens at the display's size, Alt+Enter gives the window"
