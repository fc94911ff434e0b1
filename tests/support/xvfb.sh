# shellcheck shell=sh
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
