#!/usr/bin/env bash
# The X desktop of session.sh for the tests that start Orca: without Orca installed they are
# skipped at once, with the reason.
set -uo pipefail
session_command=("$@")
. "$(dirname "$0")/missing-tools.sh"
skip_session_without orca:orca
exec "$(dirname "$0")/session.sh" "$@"
