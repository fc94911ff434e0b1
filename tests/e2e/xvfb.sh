# xvfb.sh: what the window tests share, sourced by them (POSIX sh): the
# tools they need, a virtual X display, and waits that fail with a reason.
# Depends on Xvfb and xdotool.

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

display_answers() {
    [ -s "$out/display" ] && DISPLAY=":$(cat "$out/display")" xdotool getdisplaygeometry
}

# start_xvfb GEOMETRY: a virtual display of that size (WIDTHxHEIGHTxDEPTH)
# started as $xvfb, logged in $out, and DISPLAY set to it once it answers.
# Xvfb picks a free display itself and writes its number. The caller's
# EXIT trap ends $xvfb.
start_xvfb() {
    rm -f "$out/display"
    Xvfb -displayfd 1 -screen 0 "$1" -nolisten tcp -noreset >"$out/display" 2>"$out/xvfb.log" &
    xvfb=$!
    wait_until 200 "Xvfb did not start" display_answers
    export DISPLAY=":$(cat "$out/display")"
}

# wait_for_window: $window, the program's window once it appears.
window_found() {
    window=$(xdotool search --name '^PENDRAVIK$' 2>/dev/null | head -n 1)
    [ -n "$window" ]
}
wait_for_window() {
    wait_until 200 "no window appeared" window_found
}
