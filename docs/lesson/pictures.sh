#!/bin/sh
# Makes the README's pictures of a lesson's data screen: locked values
# (m, dt) and a hidden one (k), with the replay tool's shot.
# Usage: docs/lesson/pictures.sh [REPLAY]  (default build/app/pendravik-replay)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
replay=${1:-$root/build/app/pendravik-replay}
script=$(mktemp)
trap 'rm -f "$script"' EXIT
cat >"$script" <<SCRIPT
preset k=3.7218 hide=k lock=m,dt lesson="Find k from the period"
key s
key Tab
type 3.6
key Enter
shot $root/docs/lesson_data_screen.png
key Esc
key m
key q
SCRIPT
"$replay" "$script" >/dev/null
