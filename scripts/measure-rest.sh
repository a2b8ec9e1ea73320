#!/bin/sh
# The game's CPU use in a real window (under Xvfb) while nobody touches it: with the loop
# resting (the default) and with --no-rest, each measured over SECONDS after a settling
# start. Prints one line per run: "rest on: 0.4 % of a core over 30 s".
#   scripts/measure-rest.sh [BINARY] [SCENE] [SECONDS]
set -eu
binary=${1:-build/src/app/numbrook}
scene=${2:-showcase}
seconds=${3:-30}
settle=3
ticks=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# CPU seconds (user + system) of a process from /proc/PID/stat.
cpu() { awk -v t="$ticks" '{ print ($14 + $15) / t }' "/proc/$1/stat"; }

measure() {
  label=$1
  shift
  dir="$work/$(echo "$label" | tr ' ' -)"
  xvfb-run -a -s "-screen 0 720x1280x24" sh -c '
    binary=$0 scene=$1 dir=$2
    shift 2
    "$binary" --scene "$scene" --data-dir "$dir" "$@" >/dev/null 2>&1 &
    echo $! > "$dir.pid"
    wait' "$binary" "$scene" "$dir" "$@" &
  runner=$!
  while [ ! -s "$dir.pid" ]; do sleep 0.1; done
  pid=$(cat "$dir.pid")
  sleep "$settle"
  before=$(cpu "$pid")
  sleep "$seconds"
  after=$(cpu "$pid")
  kill "$pid"
  wait "$runner" || true
  awk -v a="$after" -v b="$before" -v s="$seconds" -v l="$label" \
    'BEGIN { printf "%s: %.2f %% of a core over %d s\n", l, (a - b) / s * 100, s }'
}

measure "rest on"
measure "rest off" --no-rest
