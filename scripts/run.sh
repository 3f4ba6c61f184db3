#!/usr/bin/env bash
# Builds and runs the browser with the toolbar on the demo brand service. With no display it runs
# offscreen, takes a scripted tour and prints the paths of the screenshots it wrote.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
[[ -f build/dev/build.ninja ]] || cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"

if [[ ! -x build/dev/apps/browser/ostrin-browser ]]; then
  echo "The browser and the toolbar are not built yet: this checkout has the platform services only."
  echo "Run scripts/test.sh to build and test what exists."
  exit 0
fi
exec scripts/demo.sh "$@"
