#!/usr/bin/env bash
# Installs the Trevant toolbar into a sandbox (build/demo: machine and user stores, data folders,
# an install prefix with the module and the brand data beside it), registers it with regsvr,
# starts the demo brand service on 127.0.0.1:8631 and opens the browser on the brand's home page.
# With a display the browser opens normally; without one it runs offscreen, takes a short tour
# (logo menu, an address item, engine menu, another engine) and prints the screenshots' paths.
# Ctrl-C, closing the last window or the end of the tour stops everything it started.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${OSTRIN_BUILD_DIR:-build/dev}
root="$PWD/build/demo"
artifacts="${OSTRIN_ARTIFACTS_DIR:-$PWD/$build/artifacts}/demo"
home_page="http://127.0.0.1:8631/"

browser="$build/apps/browser/ostrin-browser"
regsvr="$build/apps/regsvr/regsvr"
service="$build/apps/demo_service/demo-brand-service"
module="$build/ostrin/Ostrin.so"
for program in "$browser" "$regsvr" "$service" "$module"; do
  [[ -e "$program" ]] || { echo "demo: $program is not built" >&2; exit 1; }
done

# A fresh sandbox every run: the platform's roots all point into it.
rm -rf "$root"
mkdir -p "$root"/{config,data,runtime,machine,prefix/lib/ostrin} "$artifacts"
chmod 700 "$root/runtime"
export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_RUNTIME_DIR="$root/runtime"
export OSTRIN_MACHINE_DIR="$root/machine"
export no_proxy="127.0.0.1,localhost" NO_PROXY="127.0.0.1,localhost"

# The installed layout: the module with the brand's data files beside it. Registration moves
# the data files into the machine's data folder, as an installer would.
install_dir="$root/prefix/lib/ostrin"
cp "$module" "$install_dir/"
cp -r brand/trevant/. "$install_dir/"
"$regsvr" /s "$install_dir/$(basename "$module")"

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"$service" --port 8631 --log "$root/pings.log" >"$root/service.out" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  grep -q '^listening' "$root/service.out" 2>/dev/null && break
  if ! kill -0 "${pids[0]}" 2>/dev/null; then
    echo "demo: the demo brand service did not start (is port 8631 in use?):" >&2
    cat "$root/service.out" >&2
    exit 1
  fi
  sleep 0.1
done

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  "$browser" "$home_page" &
  pids+=($!)
  wait "${pids[-1]}" || true
  exit 0
fi

# The tour drives a toolbar whose first-run setup is done: setup restarts the browser, and the
# new one would have no automation socket.
"$build/apps/reg/reg" add 'HKCU\Software\Nexaro\TrevantToolbar\Options' /v RunInitialSetup \
  /t REG_DWORD /d 0 /f >/dev/null
socket="$root/automation.sock"
QT_QPA_PLATFORM=offscreen "$browser" --automation-socket "$socket" "$home_page" \
  >"$root/browser.log" 2>&1 &
pids+=($!)
if ! node scripts/demo-tour.js "$socket" "$artifacts"; then
  echo "demo: the tour failed; the browser said:" >&2
  tail -20 "$root/browser.log" >&2
  exit 1
fi
echo "Log pings the demo brand service received: $root/pings.log"
