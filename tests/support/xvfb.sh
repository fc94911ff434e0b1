# shellcheck shell=sh disable=SC2154 # $program, $xwd_check, $png_compare, $left... are the test's
# xvfb.sh: what the window tests and benchmarks share, sourced by them
# (POSIX sh): the tools they need, a virtual X display, the EXIT trap that
# ends what a test started, and waits that fail with a reason. Depends on
# Xvfb (and xdotool for wait_for_window).

fail() {
    echo "FAIL: $*"
    exit 1
}

# need_tools TOOL...: exit 77 (skipped) unless every tool is installed.
need_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "skipped: $tool is not installed"
            exit 77
        fi
    done
}

# wait_until TRIES WHY COMMAND...: COMMAND every 0.05 s until it succeeds;
# after TRIES failures, fail with WHY.
wait_until() {
    tries=$1
    why=$2
    shift 2
    until "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -lt 0 ] && fail "$why"
        sleep 0.05
    done
}

# end_on_exit SIGNAL: the EXIT trap of a window test. It ends what was
# started, each once set: the program ($program_pid, with SIGNAL), a window
# manager ($wm), then the display ($xvfb).
end_on_exit() {
    xvfb=""
    wm=""
    program_pid=""
    end_signal=$1
    trap end_started EXIT
}
end_started() {
    [ -n "$program_pid" ] && kill -"$end_signal" "$program_pid" 2>/dev/null
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
}

# start_xvfb GEOMETRY: a virtual display of that size (WIDTHxHEIGHTxDEPTH)
# started as $xvfb, its number and log in $out, and DISPLAY set to it.
# Xvfb picks a free display itself and writes its number, a whole line,
# once it accepts clients; fails with the reason when it ends first or
# stays silent for 10 s. The caller's EXIT trap ends $xvfb.
start_xvfb() {
    : >"$out/display"
    Xvfb -displayfd 1 -screen 0 "$1" -nolisten tcp -noreset </dev/null >"$out/display" 2>"$out/xvfb.log" &
    xvfb=$!
    tries=200
    until [ "$(wc -l <"$out/display")" -ge 1 ]; do
        if ! kill -0 "$xvfb" 2>/dev/null; then
            wait "$xvfb"
            fail "Xvfb ended with status $?: $(tail -n 3 "$out/xvfb.log")"
        fi
        tries=$((tries - 1))
        [ "$tries" -lt 0 ] && fail "Xvfb gave no display number within 10 s: $(tail -n 3 "$out/xvfb.log")"
        sleep 0.05
    done
    DISPLAY=":$(cat "$out/display")"
    export DISPLAY
}

# with_xvfb GEOMETRY COMMAND...: COMMAND in a display of its own that ends
# with it; the status is COMMAND's. For a shell of its own (sets the EXIT
# trap and $out).
with_xvfb() {
    geometry=$1
    shift
    out=$(mktemp -d "${TMPDIR:-/tmp}/pendravik-xvfb.XXXXXX") || fail "no temporary folder"
    xvfb=""
    trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$out"' EXIT
    start_xvfb "$geometry"
    "$@"
}

# wait_for_window: $window, the program's window once it appears.
window_found() {
    window=$(xdotool search --name '^PENDRAVIK$' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
wait_for_window() {
    wait_until 200 "no window appeared" window_found
}

# window_size: $window's size, WIDTHxHEIGHT; window_place: where the window
# itself is, inside a window manager's frame, as "X Y".
window_size() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "${WIDTH}x$HEIGHT"
}
window_place() {
    xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left [XY]: *//p' | tr '\n' ' ' | sed 's/ $//'
}
# wait_size WIDTHxHEIGHT: up to 20 s, as until_shown: a loaded machine may
# keep a window manager from resizing the window for seconds.
wait_size() {
    tries=0
    until [ "$(window_size)" = "$1" ]; do
        tries=$((tries + 1))
        [ "$tries" -gt 400 ] && fail "the window is $(window_size), not $1"
        sleep 0.05
    done
}
# until_shown DESCRIPTION COMMAND...: COMMAND (a grab of the screen and its
# check) until it succeeds or 20 s have passed: on a loaded machine (a
# sanitizer build, two cores) drawing may take long, so no fixed pause is
# trusted. Then COMMAND's own output, and fail with DESCRIPTION.
until_shown() {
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

# screen_becomes EXPECTED.png NAME: the display grabbed until the program's
# screen on it, $scale times at $left, $top (read anew before each grab by
# place_screen, which a test may define: a window made, then sized), equals
# EXPECTED, or 20 s have passed: on a loaded machine (a sanitizer build, two
# cores) drawing may take long. Then png_compare's report, and status 1.
# The last grab is $out/window_NAME.png.
place_screen() { :; }
screen_becomes() {
    tries=0
    while :; do
        place_screen
        xwd -root -silent >"$out/$2.xwd"
        "$xwd_check" --screen "$left" "$top" "$scale" "$out/$2.xwd" "$out/window_$2.png" >/dev/null 2>&1 &&
            "$png_compare" "$1" "$out/window_$2.png" >/dev/null 2>&1 && break
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ]; then
            "$png_compare" "$1" "$out/window_$2.png"
            return 1
        fi
        sleep 0.2
    done
    rm -f "$out/$2.xwd"
}

# graphs_shot REPLAY: $out/graphs.png, the replay's shot of the time graphs
# on today's date (the window's menu bar shows the date), to compare the
# window with.
graphs_shot() {
    {
        echo "date $(date +'%Y %-m %-d')"
        echo "key g"
        echo "shot graphs.png"
        echo "key m"
        echo "key q"
    } >"$out/graphs.script"
    (cd "$out" && "$1" graphs.script >graphs.log 2>&1) || fail "the replay of the graphs failed"
}

# start_program ARGUMENT...: $program started, its window found.
start_program() {
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy "$program" "$@" >"$out/program.log" 2>&1 &
    program_pid=$!
    wait_for_window
}
# end_program: SIGTERM ends it with status 0.
end_program() {
    kill -TERM "$program_pid"
    wait "$program_pid"
    status=$?
    program_pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
# window_fills_shot: the window shows $out/graphs.png scaled to its whole
# size; display_shows_shot LEFT TOP WIDTH HEIGHT: the display shows it
# scaled to WIDTH x HEIGHT at LEFT, TOP, black around (both by $xwd_check).
window_fills_shot() {
    size=$(window_size)
    xwd -id "$window" -silent >"$out/window.xwd" &&
        "$xwd_check" --fill 0 0 "${size%x*}" "${size#*x}" "$out/window.xwd" "$out/graphs.png"
}
display_shows_shot() {
    xwd -root -silent >"$out/full.xwd" && "$xwd_check" --fill "$@" "$out/full.xwd" "$out/graphs.png"
}
