#!/usr/bin/env bash
# Runs every fuzzer for SECONDS (default 10) on a fresh copy of its seed corpus, so a
# clone's checked-in seeds stay as they are. Usage: fuzz/run.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS]}
seconds=${2:-10}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for name in script settings config storedtext template; do
  corpus="$work/$name"
  mkdir -p "$corpus"
  seeds="$here/corpus/$name"
  [ "$name" = config ] && seeds="$here/corpus/config $here/corpus/g3map"
  for dir in $seeds; do cp "$dir"/* "$corpus"/; done
  echo "== fuzz_$name for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=1024 \
      -artifact_prefix="$work/" "$corpus" >"$work/$name.log" 2>&1; then
    tail -40 "$work/$name.log"
    for crash in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
      [ -e "$crash" ] && cp "$crash" "$build/" && echo "kept $build/$(basename "$crash")"
    done
    status=1
  else
    grep -E "^Done|stat::number_of_executed_units" "$work/$name.log" | tail -1 || true
  fi
done
exit $status
