#!/bin/sh
# window_run.sh: the real program once, in a virtual X display. xdotool
# types g (the graphs), a screenshot must show the time curves. Then clicks
# as xdotool gives them (press and release at once, as a fast click or a
# tap on a touchpad does): "Values" in the graphs menu, three readings, each
# screen equal to the replay tool's shot after the same clicks, a click that
# ends the readout, "Main Menu" and "Quit"; the program must end with
# status 0.
#
# Before the clicks, F12 on the graphs: the picture must equal the replay's
# shot of the same screen and the table pendravik-table's, both in the
# pictures folder given (in the HOME given), and the title say so, the
# folder written from "~", for two seconds.
#
# The whole session is recorded (--record): read back, the GIF must have
# a frame that shows the graphs as the replay's shot does.
#
# Usage: window_run.sh PROGRAM XWD_CHECK OUTDIR REPLAY PNG_COMPARE TABLE
# GIF_CHECK. Exit 77 (skipped) when Xvfb, xdotool or xwd is missing.
set -u
program=$1
xwd_check=$2
out=$3
replay=$4
png_compare=$5
table=$6
gif_check=$7
. "$(dirname "$0")/../support/xvfb.sh"
need_tools Xvfb xdotool xwd
mkdir -p "$out"

end_on_exit TERM
start_xvfb 1280x1024x24

# What the window must show, from the replay tool first: the graphs, and the
# screen after each click of the readout.
readings="300,100 38,100 300,34"
{
    echo "date $(date +'%Y %-m %-d')"
    echo "key g"
    echo "shot graphs_shot.png"
    printf 'click 220 10\nwait 100\n'
    n=0
    for at in $readings; do
        n=$((n + 1))
        echo "click ${at%,*} ${at#*,}"
        echo "wait 100"
        echo "shot reading_$n.png"
    done
    printf 'click 300 180\nwait 100\nshot readout_ended.png\nclick 490 10\nwait 100\nshot main_menu.png\nclick 400 10\n'
} >"$out/clicks.script"
(cd "$out" && "$replay" clicks.script >clicks.log 2>&1) || fail "the replay of the clicks failed"

# In a sanitizer build the desktop libraries that the window brings up
# (D-Bus, Mesa) leave blocks unfreed at exit; the program's own code is
# leak-checked by the replay cases, which run the same code headless.
rm -rf "$out/pictures"
mkdir -p "$out/pictures"
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy HOME="$out" XDG_PICTURES_DIR="$out/pictures" \
    "$program" --record "$out/session.gif" >"$out/program.log" 2>&1 &
program_pid=$!
wait_for_window
sleep 0.5
# The program's own icon, 64 x 64, when xprop is there to read it.
if command -v xprop >/dev/null 2>&1; then
    xprop -id "$window" _NET_WM_ICON | grep -Eq 'Icon \(64 x 64\)|= 64, 64, ' ||
        fail "the window has no 64 x 64 icon"
fi
xdotool windowfocus --sync "$window" 2>/dev/null || true
# The screen's place on the desktop: a whole scale, centred in the window.
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
left=$((X + (WIDTH - 640 * scale) / 2))
top=$((Y + (HEIGHT - 480 * scale) / 2))
xdotool key g
screen_becomes "$out/graphs_shot.png" graphs || fail "the graphs differ from the replay's"
xwd -root -silent >"$out/graphs.xwd"
"$xwd_check" "$out/graphs.xwd" "$out/graphs.png" || exit 1
rm -f "$out/graphs.xwd"   # the PNG says the same in far less room

click() { # screen pixel X Y
    xdotool mousemove $((left + $1 * scale + scale / 2)) $((top + $2 * scale + scale / 2)) click 1
    sleep 0.3
}
xdotool key F12
wait_until 100 "the title does not say the export was saved" xdotool search --name '^PENDRAVIK: saved in ~/pictures: pendravik-[0-9]{8}-[0-9]{6}\.png and \.csv$'
set -- "$out"/pictures/pendravik-*.png
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
    fail "F12 left no picture"
fi
"$png_compare" "$out/graphs_shot.png" "$1" || fail "F12's picture differs from the replay's shot"
"$table" >"$out/table.csv"
cmp "$out/table.csv" "${1%.png}.csv" || fail "F12's table differs from pendravik-table's"
grep -q "^pendravik: saved $1 and ${1%.png}.csv\$" "$out/program.log" || fail "no line on stderr"
wait_until 100 "the title keeps the note" xdotool search --name '^PENDRAVIK$'
# The screen as it was: F12 reached no menu (a key would move its highlight).
xwd -root -silent >"$out/after_f12.xwd"
"$xwd_check" --screen "$left" "$top" "$scale" "$out/after_f12.xwd" "$out/after_f12.png" || exit 1
rm -f "$out/after_f12.xwd"
"$png_compare" "$out/graphs_shot.png" "$out/after_f12.png" || fail "F12 changed the screen"
echo "F12 saved the screen and the motion"

click 220 10                 # "Values"
n=0
for at in $readings; do
    n=$((n + 1))
    click "${at%,*}" "${at#*,}"
    if ! screen_becomes "$out/reading_$n.png" "reading_$n"; then
        fail "reading $n (a click at ${at}) differs from the replay's"
    fi
done
echo "three readings of clicks equal to the replay's"
# Each click once the screen shows the one before it took: a click that
# comes while the program is still busy with the last is not a click there.
click 300 180                # between the graphs: the readout ends
screen_becomes "$out/readout_ended.png" readout_ended || fail "the readout did not end as the replay's"
click 490 10                 # "Main Menu"
screen_becomes "$out/main_menu.png" main_menu || fail "no main menu as the replay's after a click on Main Menu"
click 400 10                 # "Quit"
tries=0
while kill -0 "$program_pid" 2>/dev/null; do
    tries=$((tries + 1))
    # 20 s: ending writes the session's recording, slow on a loaded machine
    [ "$tries" -gt 400 ] && fail "the program did not end after a click on Quit"
    sleep 0.05
done
wait "$program_pid"
status=$?
program_pid=""
echo "program ended with status $status"
[ "$status" -eq 0 ] || exit 1
"$gif_check" "$out/session.gif" "$out/graphs_shot.png" || fail "the recording does not show the graphs"
