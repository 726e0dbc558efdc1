#!/usr/bin/env bash
# Installs the Debian package built in BUILD_DIR on this machine and runs what it installed:
# tamsuvi-check on a code, and a start of tamsuvi on Qt's offscreen platform, which must still
# be running after a few seconds (it runs until its window is closed).
set -euo pipefail
build=${1:?usage: package-check.sh BUILD_DIR}
deb=$(ls "$build"/tamsuvi_*.deb | head -n 1)
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

echo "package: installing $deb"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "$(realpath "$deb")"
dpkg-deb -I "$deb" | grep -E '^ (Depends|Installed-Size)'

line=$(/usr/bin/tamsuvi-check 37605030299)
[ "$line" = "$(printf '37605030299\tvalid\tIsikukood korrektne.\t03.05.1976\tMees')" ] ||
    { echo "package: installed tamsuvi-check printed: $line" >&2; exit 1; }
man -w tamsuvi-check >/dev/null 2>&1 || [ -f /usr/share/man/man1/tamsuvi-check.1.gz ]

status=0
QT_QPA_PLATFORM=offscreen timeout 3 /usr/bin/tamsuvi web >/dev/null 2>&1 || status=$?
[ $status -eq 124 ] || { echo "package: installed tamsuvi ended early with status $status" >&2; exit 1; }
echo "package: installed programs work"
