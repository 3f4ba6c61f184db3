#!/usr/bin/env bash
# Starts the browser on a local page in a throw-away platform root. With a display it opens the
# browser normally; without one it runs offscreen, waits for the page, writes a screenshot and
# prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
# OSTRIN_BROWSER names another build's browser (for example build/<name>/apps/browser/ostrin-browser).
browser="${OSTRIN_BROWSER:-build/dev/apps/browser/ostrin-browser}"
artifacts="${OSTRIN_ARTIFACTS_DIR:-$PWD/build/dev/artifacts}"
root="$(mktemp -d "${TMPDIR:-/tmp}/ostrin-demo.XXXXXX")"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/config" "$root/data" "$root/runtime" "$root/machine" "$artifacts"
chmod 700 "$root/runtime"
export XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_RUNTIME_DIR="$root/runtime"
export OSTRIN_MACHINE_DIR="$root/machine"

page="$root/start.html"
cat >"$page" <<'HTML'
<html><head><title>Ostrin browser</title></head>
<body style="font-family: sans-serif; margin: 2em">
<h1>The browser is running</h1>
<p>This page is a local file. Bands registered in the toolbar list appear above it.</p>
</body></html>
HTML

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$browser" "file://$page"
fi

socket="$root/automation.sock"
shot="$artifacts/demo.png"
QT_QPA_PLATFORM=offscreen "$browser" --automation-socket "$socket" "file://$page" \
  >"$root/browser.log" 2>&1 &
pid=$!
# The browser's test channel: one command per line, one reply line each.
node - "$socket" "$shot" <<'JS'
const net = require('net');
const [socket, shot] = process.argv.slice(2);
const commands = ['wait-title Ostrin 20000', 'wait-ready 20000', `screenshot ${shot}`, 'quit'];
const deadline = Date.now() + 30000;
function attempt() {
  const client = net.createConnection(socket);
  let buffer = '';
  client.on('error', () => {
    if (Date.now() > deadline) { console.error('the browser did not start'); process.exit(1); }
    setTimeout(attempt, 100);
  });
  client.on('connect', () => client.write(commands[0] + '\n'));
  client.on('data', (data) => {
    buffer += data;
    let end;
    while ((end = buffer.indexOf('\n')) >= 0) {
      const reply = buffer.slice(0, end);
      buffer = buffer.slice(end + 1);
      if (!reply.startsWith('ok')) { console.error(`${commands[0]}: ${reply}`); process.exit(1); }
      commands.shift();
      if (commands.length === 0) { client.end(); return; }
      client.write(commands[0] + '\n');
    }
  });
}
attempt();
setTimeout(() => { console.error('the browser did not answer'); process.exit(1); }, 60000).unref();
JS
wait "$pid" || true
echo "$shot"
