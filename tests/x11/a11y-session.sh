#!/usr/bin/env bash
# Runs a command as session.sh does, on a desktop whose session bus has the accessibility bus
# that a screen reader listens on: a11y-session.sh COMMAND ARGS... With it, and with
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON set (where a running screen reader would switch it on), Qt's
# accessibility is active as for a user of one. Listing a test program's tests needs neither.
set -uo pipefail

for argument in "$@"; do
    [ "$argument" != --gtest_list_tests ] || exec "$@"
done

here=$(cd "$(dirname "$0")" && pwd)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Asking for the accessibility bus's address starts it; dbus-run-session ends the session bus,
# and with it the accessibility bus, when the command ends.
exec dbus-run-session -- bash -c '
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null || { echo "a11y session: the accessibility bus did not start" >&2; exit 1; }
    exec "$@"' a11y-session "$here/session.sh" "$@"
