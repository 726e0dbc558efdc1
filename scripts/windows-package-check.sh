#!/usr/bin/env bash
# Checks the Windows zip and MSI that `make windows-package` built in BUILD_DIR:
#   windows-package-check.sh BUILD_DIR [CMAKE_FLAGS...]
# - the zip holds exactly the two programs, the two read-me files and the four licences, each
#   text with CRLF line ends;
# - the MSI's tables read back with msitools: the shortcut, the registry values, the upgrade,
#   the PATH entry and the Add/Remove Programs properties;
# - both are built once more from the same sources in a scratch folder: the same bytes;
# - then, on a desktop of its own, both are tried under Wine in fresh prefixes
#   (scripts/windows-package-try.sh).
# Nothing outside the scratch folder changes.
set -euo pipefail
build=$(realpath "${1:?usage: windows-package-check.sh BUILD_DIR [CMAKE_FLAGS...]}")
shift
source_dir=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
homepage=$(sed -n 's/^TAMSUVI_MAKER_HOMEPAGE:STRING=//p' "$build/CMakeCache.txt")
zip=$build/tamsuvi-$version-win32.zip
msi=$build/tamsuvi-$version-win32.msi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "windows package: $*" >&2; exit 1; }

for artifact in "$zip" "$msi"; do
    [ -f "$artifact" ] || fail "no $artifact"
done

echo "windows package: $(basename "$zip")"
expected="tamsuvi.exe tamsuvi-check.exe LIESMIN.txt README.txt LICENSE.txt LICENSE-mingw-w64.txt
LICENSE-gcc-runtime.txt COPYING-GPL-3.txt sdk/tamsuvi.dll sdk/tamsuvi.lib sdk/tamsuvi.def
sdk/tamsuvi.h sdk/SDK.txt"
listed=$(zipinfo -1 "$zip")
echo "$listed" | sed 's/^/  /'
[ "$(echo $listed)" = "$(echo $expected)" ] ||
    fail "the zip holds $(echo $listed), not $(echo $expected)"
unzip -q "$zip" -d "$scratch/zip"
for text in "$scratch"/zip/*.txt "$scratch"/zip/sdk/*.txt; do
    # Every line ends with CR LF, and the text is not empty.
    [ -s "$text" ] || fail "$(basename "$text") is empty"
    if grep -q $'[^\r]$' "$text" || [ -n "$(tail -c1 "$text" | tr -d '\n')" ]; then
        fail "$(basename "$text") has a line without CRLF"
    fi
done
# Each statically linked part has its licence.
grep -q 'winpthreads' "$scratch/zip/LICENSE-mingw-w64.txt" || fail "no winpthreads licence"
grep -q 'ZPL-2.1' "$scratch/zip/LICENSE-mingw-w64.txt" || fail "no MinGW-w64 runtime licence"
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$scratch/zip/LICENSE-gcc-runtime.txt" ||
    fail "no GCC Runtime Library Exception"
grep -q 'libstdc++' "$scratch/zip/LICENSE-gcc-runtime.txt" || fail "no libstdc++ licence"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$scratch/zip/COPYING-GPL-3.txt" || fail "no GPL text"
grep -q 'MIT License' "$scratch/zip/LICENSE.txt" || fail "no licence of Tamsuvi's own"
# The library exports the interface by its plain names, and needs no DLL beyond Windows' own.
exports=$(i686-w64-mingw32-objdump -p "$scratch/zip/sdk/tamsuvi.dll" |
    sed -n 's/^\s*\[ *[0-9]*\] \(tamsuvi_[a-z_]*\)$/\1/p' | sort | tr '\n' ' ')
[ "$exports" = "$(sed -n 's/^    \(tamsuvi_[a-z_]*\)$/\1/p' "$scratch/zip/sdk/tamsuvi.def" | sort | tr '\n' ' ')" ] ||
    fail "tamsuvi.dll exports $exports"
needed=$(i686-w64-mingw32-objdump -p "$scratch/zip/sdk/tamsuvi.dll" | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')
[ "$needed" = "KERNEL32.dll msvcrt.dll " ] || fail "tamsuvi.dll needs $needed"
# The programs' headers carry no build time.
for program in tamsuvi.exe tamsuvi-check.exe sdk/tamsuvi.dll; do
    # The file header's stamp, the first; a DLL's export table has one of its own.
    stamp=$(TZ=UTC i686-w64-mingw32-objdump -p "$scratch/zip/$program" |
        sed -n 's/^Time\/Date\s*//p' | head -n1)
    case $stamp in *1970) ;; *) fail "$program carries the time stamp $stamp" ;; esac
done

echo "windows package: $(basename "$msi")"
table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }
for name in Shortcut Registry Upgrade Environment Property File Component Feature; do
    msiinfo tables "$msi" | grep -qx "$name" || fail "the MSI has no $name table"
done
property() { table Property | awk -F '\t' -v name="$1" '$1 == name { print $2 }'; }
[ "$(property ProductVersion)" = "$version" ] || fail "ProductVersion is $(property ProductVersion)"
[ "$(property ALLUSERS)" = 2 ] && [ "$(property MSIINSTALLPERUSER)" = 1 ] ||
    fail "the MSI does not install per user by default"
[ "$(property ARPHELPLINK)" = "$homepage" ] || fail "the help link is $(property ARPHELPLINK)"
[ -n "$(property ARPPRODUCTICON)" ] && [ -n "$(property Manufacturer)" ] ||
    fail "the uninstall entry has no icon or no publisher"
# No elevation asked for (word count bit 8): a user without administrator rights installs it.
source_flags=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
(((source_flags & 8) == 8)) ||
    fail "the MSI asks for administrator rights (word count $source_flags)"
shortcut=$(table Shortcut)
echo "  shortcut: $shortcut"
[ "$(echo "$shortcut" | wc -l)" -eq 1 ] || fail "the MSI has more than one shortcut"
column() { echo "$shortcut" | cut -f "$1"; }
directory=$(column 2) name=$(column 3) target=$(column 5) description=$(column 7) icon=$(column 9)
[ "$directory" = ProgramMenuFolder ] && [ "$name" = Tamsuvi ] ||
    fail "the shortcut is $name in $directory"
[ "$target" = '[INSTALLDIR]tamsuvi.exe' ] || fail "the shortcut goes to $target"
[ "$icon" = "$(property ARPPRODUCTICON)" ] || fail "the shortcut's icon is $icon"
# The description is the program's own, from its version information.
file_description=$(strings -el "$scratch/zip/tamsuvi.exe" | grep -A1 -x FileDescription | tail -n1)
[ "$description" = "$file_description" ] ||
    fail "the shortcut's description is \"$description\", not \"$file_description\""
# Every registry value under the installing context's own hive (HKMU).
table Registry | awk -F '\t' '$2 != -1 { bad = 1 } END { exit bad }' ||
    fail "a registry value outside HKMU: $(table Registry)"
upgrade_code=$(property UpgradeCode)
table Upgrade | grep -q "^$upgrade_code" || fail "no major upgrade of $upgrade_code"
table Environment | grep -q $'=-PATH\t\[~\];\[INSTALLDIR\]' ||
    fail "no PATH entry: $(table Environment)"
# Its own feature, whose level is above the default install level 1.
# Column $4 of the rows of table $1 whose column $3 is $2.
column_of() { table "$1" | awk -F '\t' -v k="$2" -v at="$3" -v n="$4" '$at == k { print $n }'; }
[ "$(column_of FeatureComponents CheckerOnPath 2 1)" = CheckerOnPath ] &&
    [ "$(column_of Feature CheckerOnPath 1 6)" -gt 1 ] ||
    fail "the PATH entry is not a feature of its own, off by default"

echo "windows package: built again in a scratch folder"
again=$scratch/again
cmake --preset win32-package -B "$again" "$@" >"$scratch/again.log" 2>&1 &&
    cmake --build "$again" -j "${JOBS:-4}" --target windows_packages >>"$scratch/again.log" 2>&1 ||
    { cat "$scratch/again.log" >&2; fail "the second build failed"; }
for artifact in "$zip" "$msi"; do
    cmp "$artifact" "$again/$(basename "$artifact")" ||
        fail "$(basename "$artifact") differs between two builds"
    sha256=$(sha256sum <"$artifact" | cut -d' ' -f1)
    echo "  $(basename "$artifact"): $(stat -c %s "$artifact") bytes, sha256 $sha256, twice"
done

"$source_dir/tests/x11/session.sh" "$source_dir/scripts/windows-package-try.sh" "$zip" "$msi"
echo "windows package: both are sound"
