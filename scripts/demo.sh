#!/usr/bin/env bash
# Installs the Trevant toolbar into a sandbox (build/demo: machine and user stores, data folders,
# an install prefix with the module and the brand data beside it), registers it with regsvr,
# starts the demo brand service on 127.0.0.1:8631 and opens the browser on the brand's home page.
# The word-processor add-in is installed beside the toolbar and registered too, with the platform
# browser as the program its search opens.
# With a display the browser opens normally and the command that starts the word processor in the
# sandbox is printed; without one both run offscreen and take a tour (scripts/demo-tour.js, then
# scripts/writer-tour.js) that prints the screenshots' paths.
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
add_in="$build/word_addin/glimmetword.so"
writer="$build/apps/writer/ostrin-writer"
for program in "$browser" "$regsvr" "$service" "$module" "$add_in" "$writer"; do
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
cp "$add_in" "$install_dir/"
"$regsvr" /s "$install_dir/$(basename "$add_in")"
# The add-in's search opens the platform browser this build made.
browser_path="$(realpath "$browser")"
echo "browser_program=$browser_path" >"$root/machine/platform.conf"
note="$root/note.txt"
printf 'Notes: green tea and more.\n' >"$note"

# Browsers that the add-in started in this sandbox: children of the writer, not of this script.
sandbox_browsers() {
  local entry
  for entry in /proc/[0-9]*; do
    # A process may end between the listing and the read: stderr goes first so that the
    # failed redirection is silent too.
    [[ "$(tr '\0' '\n' 2>/dev/null <"$entry/cmdline" | head -n 1)" == "$browser_path" ]] ||
      continue
    tr '\0' '\n' 2>/dev/null <"$entry/environ" | grep -qxF "OSTRIN_MACHINE_DIR=$root/machine" &&
      echo "${entry#/proc/}"
  done
  return 0
}

# Waits up to $2 seconds for process $1 to end; says which program ($3) did not.
wait_gone() {
  for _ in $(seq 1 $(($2 * 10))); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  echo "demo: $3 did not end within $2 s of its quit command" >&2
  return 1
}

pids=()
cleanup() {
  for pid in "${pids[@]}" $(sandbox_browsers); do kill "$pid" 2>/dev/null || true; done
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
  echo "The word processor with the Trevant add-in (select words, right-click, Trevant Glimmet):"
  printf '  env'
  for name in XDG_CONFIG_HOME XDG_DATA_HOME XDG_RUNTIME_DIR OSTRIN_MACHINE_DIR no_proxy; do
    printf ' %s=%q' "$name" "${!name}"
  done
  printf ' %q %q\n' "$(realpath "$writer")" "$note"
  "$browser" "$home_page" &
  pids+=($!)
  wait "${pids[-1]}" || true
  exit 0
fi

# The tour drives a toolbar whose first-run setup is done: setup restarts the browser, and the
# new one would have no automation socket.
"$build/apps/reg/reg" add 'HKCU\Software\Nexaro\TrevantToolbar\Options' /v RunInitialSetup \
  /t REG_DWORD /d 0 /f >/dev/null
rm -f "$artifacts"/*.png
socket="$root/automation.sock"
QT_QPA_PLATFORM=offscreen "$browser" --automation-socket "$socket" "$home_page" \
  >"$root/browser.log" 2>&1 &
browser_pid=$!
pids+=("$browser_pid")
if ! node scripts/demo-tour.js "$socket" "$artifacts" "$XDG_DATA_HOME/Nexaro/TrevantToolbar"; then
  echo "demo: the tour failed; the browser said:" >&2
  tail -20 "$root/browser.log" >&2
  exit 1
fi
wait_gone "$browser_pid" 20 "the browser"

# The word processor, with the add-in's search on the note's words. The browser the add-in starts
# inherits a debugging port on the loopback address, where the tour reads what it shows.
devtools_port="$(node -e "const s = require('net').createServer().listen(0, '127.0.0.1', () => {
  console.log(s.address().port); s.close(); });")"
writer_socket="$root/writer.sock"
QT_QPA_PLATFORM=offscreen QTWEBENGINE_REMOTE_DEBUGGING="127.0.0.1:$devtools_port" \
  "$writer" --automation-socket "$writer_socket" "$note" >"$root/writer.log" 2>&1 &
writer_pid=$!
pids+=("$writer_pid")
if ! node scripts/writer-tour.js "$writer_socket" "$artifacts" "$devtools_port"; then
  echo "demo: the writer's tour failed; the writer and the browser it started said:" >&2
  tail -20 "$root/writer.log" >&2
  exit 1
fi
wait_gone "$writer_pid" 10 "the writer"
echo "Log pings the demo brand service received: $root/pings.log"
