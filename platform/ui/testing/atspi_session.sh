#!/bin/sh
# Runs inside a private X server and session bus (the test starts it under xvfb-run and
# dbus-run-session): the accessibility bus, the program that shows a toolbar, then the reader;
# exits with the reader's status. Usage: atspi_session.sh READER OUT PROGRAM [ARGS...]
set -u
reader=$1
out=$2
shift 2
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$@" &
app=$!
/usr/bin/python3 "$reader" "$out"
status=$?
kill "$app" "$bus" 2>/dev/null
wait 2>/dev/null
exit "$status"
