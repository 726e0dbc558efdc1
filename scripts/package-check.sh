#!/usr/bin/env bash
# Checks the Debian packages that dpkg-buildpackage wrote into PACKAGE_DIR (make package)
# without changing this machine: each is unpacked into a scratch folder (removed at the end),
# never installed. It shows each package's fields and contents, runs lintian on the source
# package and the binary ones (no tag at all), hardening-check and the
# check that they carry no test driver on the programs, desktop-file-validate and appstreamcli
# on the listing, and tries both programs from the unpacked tree: tamsuvi-check on the sample
# codes of docs/, and tamsuvi on a virtual X server, where its window must carry the icon at
# every size.
set -euo pipefail
packages=${1:?usage: package-check.sh PACKAGE_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
version=$("$source_dir/scripts/project-version.sh")
package_version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
app_deb=$packages/tamsuvi_${package_version}_${arch}.deb
check_deb=$packages/tamsuvi-check_${package_version}_${arch}.deb
changes=$packages/tamsuvi_${package_version}_${arch}.changes
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Temporary files too, lintian's among them (it leaves some behind).
export TMPDIR=$scratch/tmp
mkdir "$TMPDIR"
fail() { echo "package: $*" >&2; exit 1; }

lib_deb=$packages/libtamsuvi1_${package_version}_${arch}.deb
dev_deb=$packages/libtamsuvi-dev_${package_version}_${arch}.deb
python_deb=$packages/python3-tamsuvi_${package_version}_${arch}.deb
for deb in "$app_deb" "$check_deb" "$packages"/tamsuvi{,-check}-dbgsym_"${package_version}_${arch}".deb \
    "$lib_deb" "$dev_deb" "$packages/libtamsuvi1-dbgsym_${package_version}_${arch}.deb" \
    "$python_deb"; do
    [ -f "$deb" ] || fail "no package $deb"
    echo "package: $(basename "$deb")"
    dpkg-deb --field "$deb" Package Version Architecture Depends Recommends Installed-Size
    dpkg-deb --contents "$deb" | awk '{print "  " $6}'
done

# The checker stands alone: no Qt, and it is what the desktop package recommends.
check_depends=$(dpkg-deb --field "$check_deb" Depends)
case $check_depends in *qt6* | *libQt* | *libx*) fail "tamsuvi-check depends on $check_depends" ;; esac
dpkg-deb --field "$app_deb" Recommends | grep -qw tamsuvi-check ||
    fail "tamsuvi does not recommend tamsuvi-check"
[ "$(dpkg-deb --field "$app_deb" Version)" = "$package_version" ] ||
    fail "package version is not $package_version"

# The programs link the checker statically; the library's users depend on it by its symbols.
for deb in "$app_deb" "$check_deb"; do
    case $(dpkg-deb --field "$deb" Depends) in *libtamsuvi*) fail "$(basename "$deb") depends on libtamsuvi" ;; esac
done
dpkg-deb --ctrl-tarfile "$lib_deb" | tar -xO ./symbols | grep -q '^ tamsuvi_check@TAMSUVI_1 ' ||
    fail "libtamsuvi1 has no symbols file"

echo "package: lintian --pedantic"
"$source_dir/scripts/lintian-check.sh" "$changes"

dpkg-deb -x "$app_deb" "$scratch/root"
dpkg-deb -x "$check_deb" "$scratch/root"
root=$scratch/root
echo "package: hardening-check"
hardening-check "$root/usr/bin/tamsuvi"
# tamsuvi-check is built with the same flags, but none of its calls into the C library has a
# buffer of a size known when it is compiled (its reads go into a block sized at run time,
# its copies are the C++ library's own), so there is nothing for _FORTIFY_SOURCE to check and
# hardening-check would call that a failure (lintian's hardening-no-fortify-functions).
hardening-check --nofortify "$root/usr/bin/tamsuvi-check"
echo "package: no test driver"
"$source_dir/scripts/no-test-driver-check.sh" nm "$root/usr/bin/tamsuvi" "$root/usr/bin/tamsuvi-check"

desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --pedantic --no-net "$root"/usr/share/metainfo/*.metainfo.xml
for size in 16 24 32 48 64 128 256; do
    [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/tamsuvi.png" ] ||
        fail "no ${size}x${size} icon"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/tamsuvi.svg" ] || fail "no scalable icon"

echo "package: trying the unpacked programs"
check=$root/usr/bin/tamsuvi-check
[ "$("$check" --version)" = "tamsuvi-check $version" ] || fail "tamsuvi-check --version is not $version"
status=0
"$check" < "$source_dir/docs/codes.txt" > "$scratch/records" || status=$?
[ $status -eq 1 ] || fail "tamsuvi-check on docs/codes.txt ended with status $status"
[ "$(wc -l < "$scratch/records")" -eq "$(grep -c . "$source_dir/docs/codes.txt")" ] ||
    fail "tamsuvi-check wrote $(wc -l < "$scratch/records") records for docs/codes.txt"
grep -q "$(printf '^37605030299\tvalid\t')" "$scratch/records" ||
    fail "tamsuvi-check did not find 37605030299 valid"

# tamsuvi runs until its window is closed; on a virtual X server its window must show up with
# the icon at every size, as a task bar reads it.
# Whatever it or its libraries keep (caches, settings) stays in the scratch folder; the desktop
# session has a runtime folder of its own.
XDG_CACHE_HOME=$scratch/cache XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
    "$source_dir/tests/x11/session.sh" \
    "$source_dir/scripts/window-icon-check.sh" "$root/usr/bin/tamsuvi"

# A program built against the unpacked library packages, as the -dev package's user builds one.
echo "package: a program against libtamsuvi-dev"
dpkg-deb -x "$lib_deb" "$scratch/lib"
dpkg-deb -x "$dev_deb" "$scratch/lib"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=$scratch/lib/usr/lib/$multiarch
sed -n 's/^Libs: .*-ltamsuvi$/ok/p' "$libdir/pkgconfig/tamsuvi.pc" | grep -q ok || fail "tamsuvi.pc: no Libs"
cc -o "$scratch/consumer" "$source_dir/tests/libtamsuvi/consumer/consumer.c" \
    -I"$scratch/lib/usr/include" -L"$libdir" -ltamsuvi
LD_LIBRARY_PATH=$libdir "$scratch/consumer" 37605030299 | grep -qx "37605030299 valid 03.05.1976 Mees" ||
    fail "the program against libtamsuvi-dev did not find 37605030299 valid"

# The Python module from the unpacked package, on the unpacked library, from a scratch folder.
echo "package: import tamsuvi from python3-tamsuvi"
dpkg-deb --field "$python_deb" Depends | grep -q libtamsuvi1 || fail "python3-tamsuvi does not depend on libtamsuvi1"
dpkg-deb -x "$python_deb" "$scratch/lib"
(cd "$scratch" && PYTHONPATH=$scratch/lib/usr/lib/python3/dist-packages LD_LIBRARY_PATH=$libdir \
    python3 -c 'import tamsuvi, sys; r = tamsuvi.check("37605030299"); sys.exit(not (r.valid and r.sex == "Mees" and "/lib/usr/lib/python3/" in tamsuvi.__file__))') ||
    fail "import tamsuvi from python3-tamsuvi did not check 37605030299"
echo "package: every package is sound"
