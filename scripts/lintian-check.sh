#!/usr/bin/env bash
# lintian --pedantic on the packages that a .changes file lists (the source package and the
# binary ones): lintian-check.sh CHANGES. Any tag fails, but for those that only an upload to
# Debian's archive can settle, each named below with the reason.
set -euo pipefail
changes=${1:?usage: lintian-check.sh CHANGES}
# initial-upload-closes-no-bugs: a first upload closes its "intent to package" bug, which only
#   a bug filed with Debian has a number for.
archive_only=initial-upload-closes-no-bugs
lintian --pedantic --display-info --display-experimental --tag-display-limit 0 \
    --fail-on error,warning,info,pedantic,experimental --suppress-tags "$archive_only" "$changes"
