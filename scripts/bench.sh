#!/usr/bin/env bash
# Runs every benchmark of the dev build. --quick runs each case briefly (a smoke pass in the test
# command); without it each runs long enough for the figures that the notes report.
set -euo pipefail
cd "$(dirname "$0")/.."
args=()
if [[ "${1:-}" == "--quick" ]]; then
  args=(--benchmark_min_time=0.01)
  # The benchmarks that grow a case by size run only their small sizes, once.
  export OSTRIN_BENCH_QUICK=1
  shift
fi
# The same environment as the tests: no display needed, no proxy for the loopback servers.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" OSTRIN_SOURCE_DIR="$PWD"
export OSTRIN_SHARED_DIR="${OSTRIN_SHARED_DIR:-$PWD/../shared}"
export no_proxy="127.0.0.1,localhost,::1" NO_PROXY="127.0.0.1,localhost,::1"
shopt -s nullglob
for bench in build/dev/benchmarks/*; do
  [[ -x "$bench" && -f "$bench" ]] || continue
  echo "-- $(basename "$bench")"
  "$bench" "${args[@]}" "$@"
done
