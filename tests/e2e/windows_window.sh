#!/bin/sh
# windows_window.sh: the Windows program once under wine, in a virtual X
# display, recording its session: its title screen must be the native
# replay tool's shot of the same date (which is the golden title picture but
# for the date box), a key (q) must clear the title to the main menu, F12
# must save that screen and the motion in the user's Pictures folder (the
# picture the replay's shot, the table the native pendravik-table's), and a
# second q must end the program with status 0, its recording in place.
# Between them Alt+Enter twice: the whole display, then the window again.
#
# Usage: windows_window.sh WINE_PROGRAM OUTDIR WINEPREFIX NATIVE_BUILD, the
# first a command that runs pendravik.exe under wine. Exit 77 (skipped)
# when Xvfb, xdotool or xwd is missing.
set -u
program=$1
out=$2
prefix=$3
native=$4
. "$(dirname "$0")/../support/xvfb.sh"
need_tools Xvfb xdotool xwd
xwd_check=$native/tests/e2e/xwd_check
png_compare=$native/tests/e2e/png_compare
for tool in "$xwd_check" "$png_compare" "$native/app/pendravik-replay" "$native/app/pendravik-table"; do
    [ -x "$tool" ] || fail "no native $tool: build the native tree first"
done
rm -rf "$out"
mkdir -p "$out"
end_on_exit TERM
start_xvfb 1400x1100x24 # room for the window sharp at scale 2 with its frame

printf 'date %s\nshot title.png\nkey q\nshot main_menu.png\nkey q\n' "$(date +'%Y %-m %-d')" >"$out/shots.script"
(cd "$out" && "$native/app/pendravik-replay" shots.script >shots.log 2>&1) || fail "the native replay failed"

touch "$out/started"
"$program" --record 'Z:'"$out"'/session.gif' >"$out/program.log" 2>&1 &
program_pid=$!
wait_until 600 "no window appeared" window_found
# The screen's place, read anew at each grab: the window is made, then sized.
place_screen() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
    left=$((X + (WIDTH - 640 * scale) / 2))
    top=$((Y + (HEIGHT - 480 * scale) / 2))
}
screen_becomes "$out/title.png" title || fail "the title screen differs from the replay's (the window ${WIDTH}x$HEIGHT at $X,$Y)"
echo "the title screen, ${WIDTH}x$HEIGHT at scale $scale"
# The program's own icon (its resource), when xprop is there to read it.
if command -v xprop >/dev/null 2>&1; then
    xprop -id "$window" _NET_WM_ICON | grep -Eq 'Icon \((16|32|48) x (16|32|48)\)' ||
        fail "the window has no icon of its own"
fi
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key q
screen_becomes "$out/main_menu.png" main_menu || fail "q did not clear the title as the replay did"

# Alt+Enter: the whole display, the picture sharp in it; again: as it was.
windowed="${WIDTH}x$HEIGHT"
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "${WIDTH}x$HEIGHT" = "$1" ]
}
xdotool key alt+Return
wait_until 200 "Alt+Enter did not fill the display" geometry 1400x1100
# The largest 4:3 picture, 1400 x 1050, between whole factors, black bars above and below.
filled() {
    xwd -root -silent >"$out/full_screen.xwd"
    "$xwd_check" --fill 0 25 1400 1050 "$out/full_screen.xwd" "$out/main_menu.png"
}
wait_until 100 "full screen shows another picture" filled
rm -f "$out/full_screen.xwd"
xdotool key alt+Return
wait_until 200 "Alt+Enter did not bring the window back to $windowed" geometry "$windowed"
screen_becomes "$out/main_menu.png" windowed_again || fail "the window shows another picture after full screen"
echo "Alt+Enter: full screen and back"

xdotool key F12
saved() {
    picture=$(find "$prefix/drive_c/users" -path '*/Pictures/pendravik-*.png' -newer "$out/started" | head -n 1)
    [ -n "$picture" ] && [ -f "${picture%.png}.csv" ]
}
wait_until 200 "F12 saved nothing in the Pictures folder" saved
"$png_compare" "$out/main_menu.png" "$picture" || fail "F12's picture differs from the replay's shot"
"$native/app/pendravik-table" >"$out/table.csv"
cmp "$out/table.csv" "${picture%.png}.csv" || fail "F12's table differs from pendravik-table's"
grep -q '^pendravik: saved C:\\users\\[^\\]*\\Pictures\\pendravik-[0-9]*-[0-9]*\.png and ' "$out/program.log" ||
    fail "no line on standard error: $(cat "$out/program.log")"
rm -f "$picture" "${picture%.png}.csv"
echo "F12 saved the screen and the motion in the Pictures folder"
# The note's end is a moment of the window's own: with nothing else to do,
# the program's wait for input ends then, and the title is restored.
wait_until 100 "the title keeps the note" xdotool search --name '^PENDRAVIK$'
echo "the title's note ended by itself"

xdotool key q
tries=0
while kill -0 "$program_pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -gt 400 ] && fail "the program did not end after Quit"
    sleep 0.05
done
wait "$program_pid"
status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$out/program.log")"
[ "$(head -c 6 "$out/session.gif" 2>/dev/null)" = GIF89a ] || fail "no recording of the session"
echo "Quit ended the program with status 0, its recording in place"
