#!/usr/bin/env bash
# Builds everything and runs every test: format check, unit, integration and end-to-end tests
# (ctest, offscreen), short fuzz runs under address and undefined-behaviour sanitizers, and one
# quick pass of each benchmark. Installs missing packages first.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/deps.sh
echo "== format"
scripts/check-format.sh

echo "== build (dev)"
[[ -f build/dev/build.ninja ]] || cmake --preset dev >/dev/null
cmake --build --preset dev -j "$jobs"

echo "== build (fuzz)"
[[ -f build/fuzz/build.ninja ]] || cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"

echo "== fuzz (short runs)"
scripts/fuzz.sh 10

echo "== benchmarks (one quick pass)"
scripts/bench.sh --quick

echo "== tests"
ctest --preset dev -j "$jobs"
