#!/usr/bin/env bash
# Installs the Trevant toolbar into a sandbox (build/demo: machine and user stores, data folders,
# an install prefix with the module and the brand data beside it), registers it with ostrin-regsvr,
# starts the demo brand service on 127.0.0.1:8631 and opens the browser on the brand's home page.
# The word-processor add-in is installed beside the toolbar and registered too, with the platform
# browser as the program its search opens.
# LibreOffice Writer gets the add-in through the extension ostrin-office.oxt, installed with unopkg
# into a LibreOffice profile of the sandbox (build/demo/libreoffice).
# With a display the browser opens normally and the commands that start the word processors in the
# sandbox are printed; without one they run offscreen and take a tour (scripts/demo-tour.js, then
# scripts/writer-tour.js, then scripts/libreoffice-tour.js on a virtual display) that prints the
# screenshots' paths.
# Ctrl-C, closing the last window or the end of the tour stops everything it started.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${OSTRIN_BUILD_DIR:-build/dev}
root="$PWD/build/demo"
artifacts="${OSTRIN_ARTIFACTS_DIR:-$PWD/$build/artifacts}/demo"
home_page="http://127.0.0.1:8631/"

browser="$build/apps/browser/ostrin-browser"
regsvr="$build/apps/regsvr/ostrin-regsvr"
service="$build/apps/demo_service/ostrin-demo-brand-service"
module="$build/ostrin/Ostrin.so"
add_in="$build/word_addin/glimmetword.so"
writer="$build/apps/writer/ostrin-writer"
for program in "$browser" "$regsvr" "$service" "$module" "$add_in" "$writer"; do
  [[ -e "$program" ]] || { echo "demo: $program is not built" >&2; exit 1; }
done
extension="$build/platform/office/uno/ostrin-office.oxt"
libreoffice=/usr/lib/libreoffice/program
if [[ ! -e "$extension" || ! -x "$libreoffice/soffice.bin" ]]; then
  echo "demo: LibreOffice Writer or its extension is missing (libreoffice-writer, libreoffice-dev):"
  echo "      the tour leaves Writer out"
  extension=""
fi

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

# LibreOffice's profile of the sandbox, with the extension installed per user. unopkg refuses to
# install for root; the throw-away profile is then filled by the unprivileged user nobody in a
# folder of its own under /tmp (the checkout may be out of that user's reach) and moved here.
profile="$root/libreoffice"
tea="$root/tea.txt"
printf 'green tea' >"$tea"
if [[ -n "$extension" ]]; then
  stage="$profile"
  unopkg=("$libreoffice/unopkg")
  if [[ $(id -u) -eq 0 ]]; then
    stage="$(mktemp -d)/libreoffice"
    chmod 711 "$(dirname "$stage")"
    unopkg=(setpriv --reuid=nobody --regid=nogroup --clear-groups env "HOME=$stage"
            "XDG_RUNTIME_DIR=$stage" "XDG_CONFIG_HOME=$stage" "XDG_CACHE_HOME=$stage"
            "$libreoffice/unopkg")
  fi
  mkdir -p "$stage"
  cp "$extension" "$stage/install.oxt"
  [[ $(id -u) -ne 0 ]] || chown -R nobody: "$stage"
  if ! "${unopkg[@]}" add --force --suppress-license "-env:UserInstallation=file://$stage" \
    "$stage/install.oxt" >"$root/unopkg.log" 2>&1; then
    echo "demo: unopkg refused the extension $extension:" >&2
    cat "$root/unopkg.log" >&2
    exit 1
  fi
  rm -f "$stage/install.oxt"
  if [[ "$stage" != "$profile" ]]; then
    mv "$stage" "$profile"
    rmdir "$(dirname "$stage")"
  fi
fi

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

# LibreOffice started for the sandbox's profile (by the loop that restarts it, not by this script).
sandbox_libreoffice() {
  pgrep -f -- "-env:UserInstallation=file://$root/libreoffice" || true
}

pids=()
cleanup() {
  # LibreOffice goes first, so that the loop that started it is there to reap it.
  local office
  for office in $(sandbox_libreoffice); do
    kill "$office" 2>/dev/null && wait_gone "$office" 10 "LibreOffice" || true
  done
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
  if [[ -n "$extension" ]]; then
    echo "LibreOffice Writer with the same add-in:"
    printf '  env'
    for name in XDG_CONFIG_HOME XDG_DATA_HOME XDG_RUNTIME_DIR OSTRIN_MACHINE_DIR no_proxy; do
      printf ' %s=%q' "$name" "${!name}"
    done
    printf ' soffice --writer --norestore %q %q\n' "-env:UserInstallation=file://$profile" "$tea"
  fi
  "$browser" "$home_page" &
  pids+=($!)
  wait "${pids[-1]}" || true
  exit 0
fi

# The tour drives a toolbar whose first-run setup is done: setup restarts the browser, and the
# new one would have no automation socket.
"$build/apps/reg/ostrin-reg" add 'HKCU\Software\Nexaro\TrevantToolbar\Options' /v RunInitialSetup \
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

# LibreOffice Writer on a virtual display of its own, with the same add-in through the extension;
# the browser the add-in starts shows its page on that display too.
x_tools=1
for tool in Xvfb xdotool import; do command -v "$tool" >/dev/null || x_tools=0; done
if [[ -n "$extension" && $x_tools -eq 0 ]]; then
  echo "demo: Xvfb, xdotool or ImageMagick's import is missing: the tour leaves Writer out"
elif [[ -n "$extension" ]]; then
  display_number=""
  for number in $(seq 90 189); do
    [[ -e "/tmp/.X11-unix/X$number" || -e "/tmp/.X$number-lock" ]] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >"$root/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
      [[ -e "/tmp/.X11-unix/X$number" ]] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [[ -e "/tmp/.X11-unix/X$number" ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
      pids+=("$xvfb_pid")
      display_number=$number
      break
    fi
  done
  [[ -n "$display_number" ]] || { echo "demo: Xvfb found no free display" >&2; exit 1; }
  # The first start on a new profile ends asking to be started again (exit code 81).
  run_writer() {
    local code=81
    while [[ $code -eq 81 ]]; do
      code=0
      env -u QT_QPA_PLATFORM DISPLAY=":$display_number" "$libreoffice/soffice.bin" --writer \
        --norestore --nologo --nolockcheck "-env:UserInstallation=file://$profile" "$tea" ||
        code=$?
    done
    return "$code"
  }
  run_writer >"$root/libreoffice.log" 2>&1 &
  pids+=($!)
  if ! node scripts/libreoffice-tour.js ":$display_number" "$artifacts" "green tea"; then
    echo "demo: LibreOffice's tour failed; LibreOffice said:" >&2
    tail -20 "$root/libreoffice.log" >&2
    exit 1
  fi
fi
echo "Log pings the demo brand service received: $root/pings.log"
