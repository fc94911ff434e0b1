#!/bin/sh
# window_record_ends.sh: a session recording (pendravik --record) is
# finished however the window program ends, but for SIGKILL. Each session
# records over an old file, and is ended during the graphs' animation:
#   every signal that would end it and can be caught, but for the faults
#   (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT): status 0, the GIF whole;
#   SIGPIPE: nothing (the program goes on), then SIGTERM as above;
#   the X server going away: status 1, the GIF whole;
#   SIGKILL: the old file as it was (and nothing beside it, where the
#   file system makes files without a name);
#   the file size limit reached while recording: the title and standard
#   error say so at once, the program goes on, SIGTERM ends it with status
#   4 and the old file is as it was.
# Nothing but the target is left in its folder.
#
# A job started with & in a script inherits SIGINT and SIGQUIT ignored,
# which the program keeps so: python3 gives them back their default first.
#
# Usage: window_record_ends.sh PROGRAM GIF_CHECK OUTDIR. Exit 77 (skipped)
# when Xvfb, xdotool or python3 is missing.
set -u
program=$1
gif_check=$2
out=$3
. "$(dirname "$0")/../support/xvfb.sh"
need_tools Xvfb xdotool python3
rm -rf "$out"
mkdir -p "$out/rec"
target="$out/rec/s.gif"

end_on_exit KILL

# start_session [LIMIT]: the program recording over an old target (under a
# file size limit of LIMIT blocks), the graphs' animation begun.
start_session() {
    printf 'before' >"$target"
    (
        [ $# -gt 0 ] && ulimit -f "$1"
        ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" SDL_AUDIODRIVER=dummy \
            exec python3 -c 'import os, signal, sys
for s in (signal.SIGINT, signal.SIGQUIT): signal.signal(s, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$program" --record "$target" >"$out/program.log" 2>&1
    ) &
    program_pid=$!
    wait_until 200 "no window appeared" xdotool search --name '^PENDRAVIK'
    xdotool key g
    sleep 0.5
}

# ends_with STATUS WHY: the program ends within 5 s, with STATUS.
ends_with() {
    tries=100
    while kill -0 "$program_pid" 2>/dev/null; do
        tries=$((tries - 1))
        [ "$tries" -lt 0 ] && fail "$2: still running after 5 s"
        sleep 0.05
    done
    wait "$program_pid"
    status=$?
    program_pid=""
    [ "$status" -eq "$1" ] || fail "$2: status $status, not $1: $(cat "$out/program.log")"
}

only_the_target() {
    [ "$(ls -A "$out/rec")" = "s.gif" ] || fail "$1: left in the folder: $(ls -A "$out/rec")"
}

recording_whole() {
    "$gif_check" "$target" >/dev/null || fail "$1: the recording is not whole"
    only_the_target "$1"
}

# The signals by name, their numbers from python3 (the shell's kill knows
# not every name, nor the real-time ones).
end_signals="TERM INT HUP QUIT USR1 USR2 ALRM VTALRM PROF XCPU IO PWR STKFLT SYS TRAP RTMIN RTMAX"
start_xvfb 1024x768x24
for signal in $end_signals; do
    number=$(python3 -c 'import signal, sys; print(int(getattr(signal, "SIG" + sys.argv[1], 0)))' "$signal")
    [ "$number" -gt 0 ] || continue # not a signal of this system
    start_session
    kill -"$number" "$program_pid"
    ends_with 0 "SIG$signal"
    recording_whole "SIG$signal"
done
echo "SIG$(echo "$end_signals" | sed 's/ /, SIG/g') finish the recording"

start_session
kill -PIPE "$program_pid"
sleep 0.3
kill -0 "$program_pid" 2>/dev/null || fail "SIGPIPE ended the program"
kill -TERM "$program_pid"
ends_with 0 "SIGPIPE, then SIGTERM"
recording_whole "SIGPIPE"
echo "SIGPIPE is ignored"

start_session
kill "$xvfb"
wait "$xvfb"
xvfb=""
ends_with 1 "the X server gone"
recording_whole "the X server gone"
echo "losing the display finishes the recording, status 1"

start_xvfb 1024x768x24
start_session
kill -KILL "$program_pid"
wait "$program_pid"
program_pid=""
[ "$(cat "$target")" = "before" ] || fail "SIGKILL: the old file was changed"
# The recording had no name yet, where the file system makes such files.
if python3 -c 'import os, sys; os.close(os.open(sys.argv[1], os.O_TMPFILE | os.O_WRONLY, 0o600))' "$out/rec"; then
    only_the_target "SIGKILL"
else
    rm -f "$out"/rec/.pendravik-*.tmp
fi
echo "SIGKILL leaves the old file"

start_session 16
wait_until 100 "the title does not say that the recording failed" \
    xdotool search --name '^PENDRAVIK: recording failed: cannot write .*: File too large$'
grep -q "^pendravik: the recording stopped: cannot write $target: File too large\$" "$out/program.log" ||
    fail "standard error does not say that the recording stopped: $(cat "$out/program.log")"
xdotool key m
sleep 0.3
kill -0 "$program_pid" 2>/dev/null || fail "the program did not go on after the failure"
kill -TERM "$program_pid"
ends_with 4 "a write failure, then SIGTERM"
[ "$(cat "$target")" = "before" ] || fail "a write failure: the old file was changed"
only_the_target "a write failure"
echo "a write failure is said at once, the program goes on and ends with status 4"
