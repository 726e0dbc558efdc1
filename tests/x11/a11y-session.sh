#!/usr/bin/env bash
# Runs a command as session.sh does, with the accessibility bus up on the session's bus, as a
# screen reader's desktop has it: a11y-session.sh COMMAND ARGS... With it, and with
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON set (where a running screen reader would switch it on), Qt's
# accessibility is active as for a user of one. Listing a test program's tests needs neither.
set -uo pipefail

for argument in "$@"; do
    [ "$argument" != --gtest_list_tests ] || exec "$@"
done

session_command=("$@")
. "$(dirname "$0")/missing-tools.sh"
skip_session_without "${x11_session_tools[@]}" /usr/libexec/at-spi-bus-launcher:at-spi2-core \
    dbus-send:dbus-bin

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Asking for the accessibility bus's address starts it; it ends with the session's bus.
exec "$(cd "$(dirname "$0")" && pwd)/session.sh" bash -c '
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null || { echo "a11y session: the accessibility bus did not start" >&2; exit 1; }
    exec "$@"' a11y-session "$@"
