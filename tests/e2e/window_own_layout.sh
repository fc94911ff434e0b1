#!/bin/sh
# window_own_layout.sh: a Greek and a Russian student at the real program,
# each on their own keyboard layout in a virtual X display (set before the
# window opens): the first letter of "Options" in their language, ε of
# Επιλογές and the capital Н of Настройки, chooses it on the title's menu,
# and the window shows the replay tool's shot of the options screen in
# that language, reached there by the arrows.
#
# Usage: window_own_layout.sh PROGRAM REPLAY XWD_CHECK PNG_COMPARE OUTDIR.
# Exit 77 (skipped) when Xvfb, xdotool, xwd or setxkbmap is missing.
set -u
program=$1
replay=$2
xwd_check=$3
png_compare=$4
out=$5
. "$(dirname "$0")/../support/xvfb.sh"
need_tools Xvfb xdotool xwd setxkbmap
mkdir -p "$out"

end_on_exit TERM
start_xvfb 1280x1024x24

# screen_shows SHOT: the window's screen, grabbed now, is SHOT's pixels.
screen_shows() {
    xwd -root -silent >"$out/screen.xwd" &&
        "$xwd_check" --screen "$left" "$top" "$scale" "$out/screen.xwd" "$out/screen.png" &&
        "$png_compare" "$1" "$out/screen.png"
}

for case in "gr el Greek_epsilon" "ru ru Cyrillic_EN"; do
    layout=${case%% *} rest=${case#* }
    lang=${rest%% *} keysym=${rest#* }
    # The replay is left waiting on the options screen (status 3): its shot is there.
    printf 'date %s\npreset lang=%s\nkey Right\nkey Right\nkey Enter\nshot options_%s.png\n' \
        "$(date +'%Y %-m %-d')" "$lang" "$lang" >"$out/options_$lang.script"
    (cd "$out" && "$replay" "options_$lang.script" >"options_$lang.log" 2>&1)
    [ -f "$out/options_$lang.png" ] || fail "the replay made no shot of the options in $lang"

    setxkbmap -layout "$layout" || fail "no keyboard layout $layout"
    start_program --lang "$lang"
    sleep 0.5 # as in window_run.sh: the window takes keys once shown
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    eval "$(xdotool getwindowgeometry --shell "$window")"
    scale=$((WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480))
    left=$((X + (WIDTH - 640 * scale) / 2))
    top=$((Y + (HEIGHT - 480 * scale) / 2))
    xdotool key "$keysym"
    # The cursor blinks: the screen is grabbed until it shows the shot's phase.
    until_shown "$keysym on the $layout layout did not bring the options screen in $lang" \
        screen_shows "$out/options_$lang.png"
    end_program
    echo "$keysym on the $layout layout chose the options in $lang"
done
rm -f "$out/screen.xwd"
