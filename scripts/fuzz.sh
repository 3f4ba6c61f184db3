#!/usr/bin/env bash
# Runs every fuzz target of the fuzz build for the given number of seconds each (default 10),
# starting from its seed corpus when it has one. A crash fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
shopt -s nullglob
found=0
for fuzzer in build/fuzz/fuzzers/*; do
  [[ -x "$fuzzer" && -f "$fuzzer" && "$fuzzer" != *.seeds ]] || continue
  found=1
  name=$(basename "$fuzzer")
  work=$(mktemp -d)
  seeds=()
  if [[ -f "$fuzzer.seeds" ]]; then
    while IFS= read -r dir; do [[ -n "$dir" && -d "$dir" ]] && seeds+=("$dir"); done <"$fuzzer.seeds"
  fi
  echo "-- $name (${seconds}s)"
  if ! "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
      "$work" "${seeds[@]}" >"$work.log" 2>&1; then
    tail -40 "$work.log"
    echo "fuzz target $name failed" >&2
    exit 1
  fi
  grep -E '^Done [0-9]+ runs' "$work.log" | tail -1 || true
  rm -rf "$work" "$work.log"
done
[[ $found -eq 1 ]] || echo "(no fuzz targets built)"
