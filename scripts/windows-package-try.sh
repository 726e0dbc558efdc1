#!/usr/bin/env bash
# Tries the Windows zip and MSI under Wine on the X display in DISPLAY (a desktop with a window
# manager: tests/x11/session.sh), each in a fresh prefix of a scratch folder:
#   windows-package-try.sh ZIP MSI
# The zip, unpacked into a folder whose name has a blank and an Estonian letter: tamsuvi-check
# checks docs/codes.txt from there, and tamsuvi shows its window, its about window with the
# program's icon. The MSI: installed with msiexec /qn, its Start-menu shortcut starts the
# installed program; the uninstall entry is there, once, also after installing it again; the
# PATH feature puts tamsuvi-check.exe on the user's PATH; and uninstalled, the prefix's files and
# registry are as before the install. Then a later version replaces it, and it installs for all
# users too; each leaves the prefix as it was.
set -euo pipefail
zip=$(realpath "${1:?usage: windows-package-try.sh ZIP MSI}")
msi=$(realpath "${2:?usage: windows-package-try.sh ZIP MSI}")
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
fail() { echo "windows package: $*" >&2; exit 1; }

# Wine as it runs by default, its user folders, menus and caches in the scratch folder; only
# its desktop integration (which would write menu entries for the Start menu's shortcuts) is off.
export HOME=$scratch/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
mkdir -p "$HOME"
export WINEARCH=win32 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
stop_wine() {
    [ -z "${WINEPREFIX:-}" ] || wineserver -k </dev/null >/dev/null 2>&1 || true
}
trap 'stop_wine; rm -rf "$scratch"' EXIT

# A fresh prefix, made and left with no Wine process running.
fresh_prefix() {
    stop_wine
    export WINEPREFIX=$scratch/$1
    wineboot -i </dev/null >"$scratch/$1.log" 2>&1 || fail "no prefix $1: $(cat "$scratch/$1.log")"
    stop_wine
}

# Polls for a state, for up to 30 seconds.
wait_for() {
    for _ in $(seq 300); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The X window of that exact title, once it is mapped.
window_named() {
    local id
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        echo "$id"
        return 0
    done
    return 1
}
wait_for_window() { wait_for window_named "$1" >/dev/null && window_named "$1"; }

# The icon that the desktop shows for a window, as numbers.
icon_of() { xprop -notype -id "$1" -f _NET_WM_ICON 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON//'; }

# A property of the MSI.
msi_property() { msiinfo export "$msi" Property | tr -d '\r' | sed -n "s/^$1\t//p"; }

# A Windows program's standard output and status, its input and output in files (Wine's helper
# processes would hold a pipe open).
run_windows() {
    local status=0
    wine "$@" </dev/null >"$scratch/out" 2>"$scratch/err" || status=$?
    return $status
}

echo "windows package: the zip in a fresh prefix"
fresh_prefix zip
unpacked="$scratch/home/Tamsuvi Jõgeval"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
codes=$source_dir/docs/codes.txt records=$scratch/records
status=0
(cd "$unpacked" && wine ./tamsuvi-check.exe <"$codes" >"$records" 2>"$scratch/err") || status=$?
[ $status -eq 1 ] ||
    fail "tamsuvi-check.exe on docs/codes.txt ended with $status: $(cat "$scratch/err")"
[ "$(wc -l <"$records")" -eq "$(grep -c . "$codes")" ] ||
    fail "tamsuvi-check.exe wrote $(wc -l <"$records") records for docs/codes.txt"
grep -q "$(printf '^37605030299\tvalid\t')" "$records" ||
    fail "tamsuvi-check.exe did not find 37605030299 valid"
echo "  tamsuvi-check.exe: $(grep -c $'\tvalid\t' "$records") of $(wc -l <"$records") valid"

wine "$unpacked/tamsuvi.exe" web </dev/null >/dev/null 2>&1 &
main=$(wait_for_window Tamsuvi) || fail "tamsuvi.exe from the zip showed no window"
xdotool windowactivate --sync "$main" key F12
about=$(wait_for_window Programmist) || fail "F12 showed no about window"
icon_of "$main" | "$source_dir/scripts/icon-shows-png.py" "$source_dir/resources/tamsuvi.png" ||
    fail "the main window does not show the program's icon"
[ "$(icon_of "$about")" = "$(icon_of "$main")" ] ||
    fail "the about window does not show the program's icon"
echo "  tamsuvi.exe: its window, and the about window with the program's icon"

echo "windows package: the MSI in a fresh prefix"
fresh_prefix msi
drive=$WINEPREFIX/drive_c
# The prefix's files and registry: every key, and every value line with its key before it.
# Left out, as they are not the package's: the folders and keys that Windows Installer keeps
# for every package and leaves in place once it has made them (its cache folder and its
# registration keys, while empty), and the hardware that Wine describes anew at every start.
snapshot() {
    stop_wine
    (cd "$drive" && find . ! -path ./windows/Installer | sort) >"$scratch/$1.files"
    # A backslash of a key name, which the hive's file doubles.
    local bs='\\\\'
    local installer="Software$bs(Classes${bs}Installer|Microsoft${bs}Windows${bs}CurrentVersion"
    installer+="${bs}Installer)"
    local containers="\\[$installer$bs(Features|Products|UpgradeCodes|"
    containers+="UserData$bs[^\\\\]*$bs(Components|Products))\\]\$"
    local hardware="\\[(System${bs}CurrentControlSet$bs(Control$bs(Class|DeviceClasses)|Enum)|"
    hardware+="Software${bs}Microsoft${bs}Windows NT${bs}CurrentVersion${bs}NetworkCards)[]\\\\]"
    for hive in system user; do
        awk -v hive=$hive '/^\[/ { key = $0; sub(/ [0-9]+$/, "", key); print hive, key; next }
            /^#time=/ || !NF { next }
            { print hive, key, $0 }' "$WINEPREFIX/$hive.reg"
    done | grep -Ev -e "^[a-z]+ $containers" -e "^[a-z]+ $hardware" >"$scratch/$1.registry"
}
# The uninstall entries named Tamsuvi, as "hive key" lines.
uninstall_entries() {
    stop_wine
    for hive in system user; do
        awk -v hive=$hive '/^\[/ { key = $1 } /^"DisplayName"="Tamsuvi"$/ && key ~ /Uninstall/ {
            print hive, key }' "$WINEPREFIX/$hive.reg"
    done
}
# A value of a key as the hive's file writes it: entry_value HIVE KEY NAME.
entry_value() {
    KEY=$2 NAME="\"$3\"=" awk '/^\[/ { inside = $1 == ENVIRON["KEY"] }
        inside && index($0, ENVIRON["NAME"]) == 1 {
            print substr($0, length(ENVIRON["NAME"]) + 1) }' "$WINEPREFIX/$1.reg"
}

snapshot before
run_windows msiexec /i "$msi" /qn || fail "msiexec /i ended with $?: $(cat "$scratch/err")"
installed=$drive/Program\ Files/Tamsuvi
# The same files as the zip's, but for its sdk folder, which the zip alone has.
programs_files=$(zipinfo -1 "$zip" | grep -v '^sdk/')
[ "$(cd "$installed" && ls | sort | tr '\n' ' ')" = "$(echo "$programs_files" | sort | tr '\n' ' ')" ] ||
    fail "the MSI installed $(ls "$installed" | tr '\n' ' ')"
for file in $programs_files; do
    cmp -s "$installed/$file" "$unpacked/$file" ||
        fail "the MSI's $file is not the zip's"
done
shortcut=$(find "$drive" -name Tamsuvi.lnk)
[ -n "$shortcut" ] && [ "$(echo "$shortcut" | wc -l)" -eq 1 ] || fail "shortcuts: ${shortcut:-none}"
# The user's own Start menu: installed for this user alone.
case ${shortcut#"$drive"/} in users/*/"Start Menu/Programs/Tamsuvi.lnk") ;;
*) fail "the shortcut is $shortcut" ;; esac
echo "  shortcut: ${shortcut#"$drive"/}"

entries=$(uninstall_entries)
[ "$(echo "$entries" | grep -c .)" -eq 1 ] || fail "uninstall entries: ${entries:-none}"
read -r hive key <<<"$entries"
for value in Publisher DisplayVersion HelpLink URLInfoAbout UninstallString Size; do
    [ -n "$(entry_value "$hive" "$key" "$value")" ] || fail "the uninstall entry has no $value"
    echo "  uninstall entry $value=$(entry_value "$hive" "$key" "$value")"
done
[ "$(entry_value "$hive" "$key" DisplayVersion)" = "\"$(msi_property ProductVersion)\"" ] &&
    [ "$(entry_value "$hive" "$key" Size)" = "\"$(msi_property ARPSIZE)\"" ] ||
    fail "the uninstall entry has another version or size"

# The entry's icon, which Windows keeps a copy of, is the program's.
product_icon=$(grep -h '^"ProductIcon"=' "$WINEPREFIX"/*.reg |
    sed 's/^"ProductIcon"="\(.*\)"$/\1/; s/\\\\/\\/g')
[ -n "$product_icon" ] || fail "the entry has no icon"
cmp -s "$(winepath -u "$product_icon" 2>/dev/null)" "$installed/tamsuvi.exe" ||
    fail "the entry's icon $product_icon is not the program's"
case $product_icon in *.exe) ;; *) fail "the entry's icon $product_icon is not named .exe" ;; esac

# The Start menu's shortcut starts the installed program.
run_windows start /unix "$shortcut" || fail "the shortcut did not start: $(cat "$scratch/err")"
started=$(wait_for_window Tamsuvi) || fail "the shortcut started no window"
pid=$(xdotool getwindowpid "$started")
tr '\0' ' ' </proc/"$pid"/cmdline | grep -q 'Program Files\\Tamsuvi\\tamsuvi.exe' ||
    fail "the shortcut started $(tr '\0' ' ' </proc/"$pid"/cmdline)"
echo "  the shortcut started the installed tamsuvi.exe"

# Installing the same version again changes nothing: one entry.
run_windows msiexec /i "$msi" /qn ||
    fail "msiexec /i a second time ended with $?: $(cat "$scratch/err")"
[ "$(uninstall_entries)" = "$entries" ] || fail "after a second install: $(uninstall_entries)"

# The PATH feature: off by default, and then tamsuvi-check.exe from any folder.
user_path() { stop_wine; entry_value user '[Environment]' PATH; }
case $(user_path) in *Tamsuvi*) fail "the default install put the folder on PATH" ;; esac
run_windows msiexec /i "$msi" ADDLOCAL=CheckerOnPath /qn ||
    fail "the PATH feature did not install: $(cat "$scratch/err")"
case $(user_path) in *'Program Files\\Tamsuvi'*) ;; *) fail "PATH is $(user_path)" ;; esac
(cd "$scratch" && run_windows cmd /c tamsuvi-check.exe --version) ||
    fail "tamsuvi-check.exe is not on PATH: $(cat "$scratch/err")"
echo "  on PATH: $(tr -d '\r' <"$scratch/out")"

# Uninstalled, the prefix is as it was before the install.
uninstalled_as_before() {
    snapshot after
    diff -u "$scratch/before.files" "$scratch/after.files" >&2 || fail "files left or gone after $1"
    diff -u "$scratch/before.registry" "$scratch/after.registry" >&2 ||
        fail "registry keys or values left or gone after $1"
}
run_windows msiexec /x "$msi" /qn || fail "msiexec /x ended with $?: $(cat "$scratch/err")"
uninstalled_as_before "msiexec /x"
echo "  uninstalled: the prefix's files and registry are as before"

# A later version, made from the same sources as this one with its own version and product
# code, replaces it: one entry, the later version's; this one cannot go back over it.
# (Its package code, made from the one file named, differs from this one's.)
later=$scratch/later.msi
upgrade_code=$(msi_property UpgradeCode | tr -d '{}')
(cd "$unpacked" &&
    wixl -D Version=1.0.9999 -D UpgradeCode="$upgrade_code" \
        -D ProductCode="$(cat /proc/sys/kernel/random/uuid)" \
        -D Manufacturer="$(msi_property Manufacturer)" -D HomePage="$(msi_property ARPHELPLINK)" \
        -D Folder=. -o "$later" "$source_dir/packaging/windows/tamsuvi.wxs" &&
    /usr/bin/python3 "$source_dir/packaging/windows/finish-msi.py" "$later" 0 "$upgrade_code" \
        LICENSE.txt) >"$scratch/later.log" 2>&1 ||
    fail "no later version: $(cat "$scratch/later.log")"
run_windows msiexec /i "$msi" /qn || fail "msiexec /i ended with $?: $(cat "$scratch/err")"
run_windows msiexec /i "$later" /qn ||
    fail "the later version did not install: $(cat "$scratch/err")"
entries=$(uninstall_entries)
[ "$(echo "$entries" | grep -c .)" -eq 1 ] || fail "uninstall entries after an upgrade: $entries"
read -r hive key <<<"$entries"
[ "$(entry_value "$hive" "$key" DisplayVersion)" = '"1.0.9999"' ] ||
    fail "the later version did not replace this one"
! run_windows msiexec /i "$msi" /qn || fail "this version went back over the later one"
[ "$(uninstall_entries)" = "$entries" ] || fail "after going back: $(uninstall_entries)"
run_windows msiexec /x "$later" /qn || fail "msiexec /x of the later version ended with $?"
uninstalled_as_before "the later version's uninstall"
echo "  a later version replaced it, and left nothing on uninstall either"

# For every user of the machine. Wine's installer makes no difference between the two (it
# registers either in the machine's hive, and puts the shortcut into the user's Start menu), so
# only the install itself and a clean uninstall are tried here.
run_windows msiexec /i "$msi" ALLUSERS=1 /qn ||
    fail "msiexec /i ALLUSERS=1 ended with $?: $(cat "$scratch/err")"
[ "$(uninstall_entries | grep -c '^system ')" -eq 1 ] || fail "for all users: $(uninstall_entries)"
[ -f "$installed/tamsuvi.exe" ] || fail "nothing installed for all users"
run_windows msiexec /x "$msi" /qn || fail "msiexec /x for all users ended with $?"
uninstalled_as_before "the uninstall for all users"
echo "  installed for all users, and nothing left on uninstall"
