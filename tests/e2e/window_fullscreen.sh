#!/bin/sh
# window_fullscreen.sh: full screen and the window's opening size on a
# 1366 x 768 display (a common laptop and projector), under a window
# manager. pendravik --fullscreen must fill the height at 4:3, 1024 x 768
# from column 171, the graphs drawn exactly as the window device scales the
# replay's shot of them, the bars black; Alt+Enter gives the window at the
# largest 4:3 size whose frame fits the work area, showing the shot scaled
# so, and Alt+Enter again full screen as before. SIGTERM then ends it with
# status 0. Started without --fullscreen the window opens at that size at
# once; with --scale 1 at 640 x 480, showing the shot itself.
#
# Usage: window_fullscreen.sh PROGRAM XWD_CHECK OUTDIR REPLAY PNG_COMPARE.
# Exit 77 (skipped) when Xvfb, xdotool, xwd, xwininfo, xprop or openbox is
# missing.
set -u
program=$1
xwd_check=$2
out=$3
replay=$4
png_compare=$5
. "$(dirname "$0")/../support/xvfb.sh"
need_tools Xvfb xdotool xwd xwininfo xprop openbox
mkdir -p "$out"
end_on_exit TERM
start_xvfb 1366x768x24
openbox >"$out/openbox.log" 2>&1 &
wm=$!
sleep 1

graphs_shot "$replay"

# fits_largest: the window is 4:3 and larger than the screen, it and its
# frame (_NET_FRAME_EXTENTS: left, right, top, bottom) lie in the work area,
# and a window one 4:3 step (4 x 3 pixels) larger would not fit there.
fits_largest() {
    size=$(window_size)
    width=${size%x*} height=${size#*x}
    # shellcheck disable=SC2046 # the numbers, one word each
    set -- $(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g') $(window_place) \
        $(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,/ /g')
    [ $# -ge 10 ] || return 1
    left=$1 right=$2 top=$3 bottom=$4 x=$5 y=$6 area_x=$7 area_y=$8 area_w=$9
    shift 9
    area_h=$1
    room_w=$((area_w - left - right)) room_h=$((area_h - top - bottom))
    [ $((width * 3)) -eq $((height * 4)) ] && [ "$height" -gt 480 ] &&
        [ $((x - left)) -ge "$area_x" ] && [ $((y - top)) -ge "$area_y" ] &&
        [ $((x + width + right)) -le $((area_x + area_w)) ] &&
        [ $((y + height + bottom)) -le $((area_y + area_h)) ] &&
        { [ $((width + 4)) -gt "$room_w" ] || [ $((height + 3)) -gt "$room_h" ]; }
}
wait_largest() {
    wait_until 400 "the window ($(window_size) at $(window_place)) is not the largest 4:3 that fits" fits_largest
}
check_full() {
    until_shown "full screen ($1) is not the shot scaled" display_shows_shot 171 0 1024 768
}
check_window() {
    until_shown "the window at $(window_size) ($1) is not the shot scaled" window_fills_shot
}

start_program --fullscreen
wait_size 1366x768
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key g
check_full "first"
xdotool key alt+Return
wait_largest
check_window "after full screen"
echo "full screen, then the window at $(window_size)"
xdotool key alt+Return
wait_size 1366x768
check_full "again"
end_program
echo "full screen and back as expected"

start_program
wait_largest
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key g
check_window "opened so"
opened=$(window_size)
end_program
echo "the window opens at $opened, the largest 4:3 that fits"

start_program --scale 1
wait_size 640x480
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key g
window_shows_shot() {
    # shellcheck disable=SC2046 # X and Y
    xwd -root -silent >"$out/window.xwd" &&
        "$xwd_check" --screen $(window_place) 1 "$out/window.xwd" "$out/window.png" &&
        "$png_compare" "$out/graphs.png" "$out/window.png"
}
until_shown "the window at scale 1 is not the shot" window_shows_shot
end_program
rm -f "$out/full.xwd" "$out/window.xwd"
echo "--scale 1 opens the window at 640 x 480, the shot itself"
