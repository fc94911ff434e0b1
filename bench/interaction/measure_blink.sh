#!/bin/sh
# Blink phase and CPU of an input screen waiting for input, in the real
# window under a private Xvfb display. Usage: measure_blink.sh BUILD_DIR [seconds]
set -eu
build=${1:?build directory}
seconds=${2:-6}
probe="$build/bench/interaction/pendravik_blink_probe"
display=:$(( 90 + $$ % 50 ))
Xvfb "$display" -screen 0 1280x1024x24 -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy "$probe" "$seconds"
