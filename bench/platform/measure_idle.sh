#!/bin/sh
# Measures, under Xvfb, the window device while a program waits for input:
# the polling passes a second, the input-screen cursor's blink phase (1000
# passes; goal 0.3 to 0.7 s) and the CPU used (goal under 2 % of one core),
# for the probe with and without a mouse and, if built, for the program
# itself waiting in its main menu.
#   bench/platform/measure_idle.sh [BUILD_DIR] [SECONDS]
set -eu
build=${1:-build}
seconds=${2:-5}
probe=$build/bench/platform/platform_idle_probe
[ -x "$probe" ] || probe=$build/bench/platform_idle_probe
program=$build/app/pendravik
for tool in xvfb-run xdotool; do
  command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 77; }
done
[ -x "$probe" ] || { echo "build platform_idle_probe first (in $build)" >&2; exit 1; }

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

printf '%-8s %10s %10s %10s %10s %8s\n' case passes/s phase_s min_s max_s cpu_%
for mode in mouse nomouse; do
  xvfb-run -a -s "-screen 0 1280x1024x24" "$probe" "$seconds" "$mode"
done

# The program itself, waiting at its title screen and main menu: CPU from
# /proc over the same time, after two seconds to settle.
if [ -x "$program" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    "$0" >/dev/null 2>&1 & pid=$!
    sleep 2
    ticks() { awk "{print \$14 + \$15}" /proc/$pid/stat; }
    hz=$(getconf CLK_TCK)
    a=$(ticks); sleep "$1"; b=$(ticks)
    kill -TERM $pid; wait $pid; status=$?
    awk -v a=$a -v b=$b -v s="$1" -v hz=$hz -v st=$status \
      "BEGIN { printf \"%-8s %10s %10s %10s %10s %8.2f   (exit %d after SIGTERM)\n\", \"program\", \"-\", \"-\", \"-\", \"-\", 100 * (b - a) / hz / s, st }"
  ' "$program" "$seconds"
fi
