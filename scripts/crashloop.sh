#!/usr/bin/env bash
# The crash loop: plays scripted sessions of every game headless, kills the game at a
# random moment with SIGKILL, and checks on every restart that it starts, that the store
# passed its integrity check (nothing moved aside or restored) and that the saved game
# read as a whole step (no stored value refused). Usage: scripts/crashloop.sh BUILD [KILLS]
set -euo pipefail
build=${1:?usage: scripts/crashloop.sh BUILD [KILLS]}
kills=${2:-200}
game="$build/src/app/numbrook"
[ -x "$game" ] || { echo "no $game: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config"
data="$work/data"
scenes=(game1 game2 game3 menu)
RANDOM=${CRASHLOOP_SEED:-2026}

# A session of taps and drags over two minutes of game time (a few seconds headless).
write_script() {
  local file=$1 t=0 i
  : >"$file"
  for ((i = 0; i < 400; i++)); do
    t=$(awk -v t="$t" -v d="$((RANDOM % 40 + 5))" 'BEGIN { printf "%.2f", t + d / 100 }')
    local x=$((RANDOM % 640 - 320)) y=$((RANDOM % 1000 - 500))
    if ((RANDOM % 6 == 0)); then
      echo "$t drag $x $y $((x + RANDOM % 200 - 100)) $((y + RANDOM % 200 - 100)) 0.3" >>"$file"
    elif ((RANDOM % 25 == 0)); then
      echo "$t back" >>"$file"
    else
      echo "$t tap $x $y" >>"$file"
    fi
  done
}

# Starts the scene on the data folder for a few frames; fails on a log line of damage.
check_restart() {
  local scene=$1 round=$2 log="$work/restart.log"
  if [ -f "$data/store.sqlite" ] && command -v sqlite3 >/dev/null; then
    local verdict
    verdict=$(sqlite3 "$data/store.sqlite" "PRAGMA integrity_check" 2>&1 || true)
    if [ "$verdict" != ok ]; then
      echo "round $round ($scene): the store fails its integrity check: $verdict" >&2
      return 1
    fi
  fi
  if ! "$game" --headless --frames 3 --scene "$scene" --data-dir "$data" --seed "$round" >"$log" 2>&1; then
    echo "round $round: the game did not start again after the kill:" >&2
    cat "$log" >&2
    return 1
  fi
  if grep -E "damaged|was empty|was missing|does not parse|out of its range|restored from" "$log" >&2; then
    echo "round $round ($scene): the store or a saved game did not survive the kill" >&2
    return 1
  fi
}

failures=0
for ((round = 1; round <= kills; round++)); do
  scene=${scenes[$((RANDOM % ${#scenes[@]}))]}
  write_script "$work/session.script"
  "$game" --headless --frames 1000000 --scene "$scene" --data-dir "$data" --seed "$round" \
    --script "$work/session.script" >"$work/session.log" 2>&1 &
  pid=$!
  sleep "$(awk -v r="$((RANDOM % 2300 + 200))" 'BEGIN { printf "%.3f", r / 1000 }')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! check_restart "$scene" "$round"; then
    failures=$((failures + 1))
    cp -r "$data" "$build/crashloop-failed-$round" 2>/dev/null || true
  fi
  if ((round % 20 == 0)); then echo "crash loop: $round kills, $failures failed restarts"; fi
done
echo "crash loop: $kills kills, $failures failed restarts"
[ "$failures" -eq 0 ]
