#!/usr/bin/env bash
# The steps of one build inside a throw-away chroot (scripts/chroot-build.sh), run there as
# root: chroot-steps.sh FOLDER JOBS, FOLDER holding the .orig.tar.gz and the unpacked tree with
# debian/. A user of its own builds and tests, as a build daemon does.
set -euo pipefail
folder=${1:?usage: chroot-steps.sh FOLDER JOBS}
jobs=${2:?usage: chroot-steps.sh FOLDER JOBS}
cd "$folder"
tree=$(echo "$folder"/tamsuvi-*/)
tree=${tree%/}
source_dir=$tree
export DEBIAN_FRONTEND=noninteractive
fail() { echo "chroot: $*" >&2; exit 1; }

echo "chroot: build dependencies"
apt-get update -qq
apt-get build-dep -y -qq --no-install-recommends "$tree"
apt-get install -y -qq --no-install-recommends lintian
useradd --create-home builder
chown -R builder: "$folder"
as_builder() { runuser -u builder -- env HOME=/home/builder "$@"; }

echo "chroot: dpkg-buildpackage, with every test"
(cd "$tree" && as_builder env DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc)

changes=$(echo "$folder"/tamsuvi_*.changes)
echo "chroot: lintian"
as_builder "$source_dir/scripts/lintian-check.sh" "$changes"

echo "chroot: installing"
apt-get install -y -qq "$folder"/tamsuvi_*.deb "$folder"/tamsuvi-check_*.deb
status=0
tamsuvi-check < "$source_dir/docs/codes.txt" > /tmp/records || status=$?
[ $status -eq 1 ] || fail "tamsuvi-check on docs/codes.txt ended with status $status"
[ "$(wc -l < /tmp/records)" -eq "$(grep -c . "$source_dir/docs/codes.txt")" ] ||
    fail "tamsuvi-check wrote $(wc -l < /tmp/records) records for docs/codes.txt"
grep -q "$(printf '^37605030299\tvalid\t')" /tmp/records || fail "37605030299 is not valid"
echo "chroot: tamsuvi-check on docs/codes.txt: $(wc -l < /tmp/records) records"
as_builder "$source_dir/tests/x11/session.sh" "$source_dir/scripts/window-icon-check.sh" \
    /usr/bin/tamsuvi

echo "chroot: purging"
apt-get purge -y -qq tamsuvi tamsuvi-check
for package in tamsuvi tamsuvi-check; do
    ! dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qv not-installed ||
        fail "$package is still known to dpkg after the purge"
    [ ! -e "/usr/share/doc/$package" ] || fail "/usr/share/doc/$package is left after the purge"
done
[ ! -e /usr/bin/tamsuvi ] && [ ! -e /usr/bin/tamsuvi-check ] || fail "a program is left after the purge"
echo "chroot: built, checked, installed, tried and purged"
