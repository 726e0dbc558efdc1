# Shared by the Wine scripts here (sourced, not run): the environment of the build's own
# Wine prefix and its one-time creation.

# A 32-bit prefix: the programs are 32-bit, and it is half the size of a 64-bit one.
export WINEARCH=win32
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko: their install prompt would stop the prefix creation, and nothing needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="

# Creates the prefix in $WINEPREFIX unless it is complete; parallel callers wait for the first.
tamsuvi_wine_prefix() {
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        [ -f "$WINEPREFIX/.tamsuvi-ready" ] && exit 0
        rm -rf "$WINEPREFIX"
        local log="$WINEPREFIX.log"
        {
            wineboot -i &&
                # Without a window manager Wine waits about 2 s at every window close and
                # loses keystrokes unless it manages the windows itself; a desktop with one
                # (tests/wine/desktop-session.sh) keeps Wine's default.
                if [ "${TAMSUVI_WINE_MANAGED:-N}" = N ]; then
                    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f
                fi &&
                # Title bars and message boxes draw wrong without Wine's own fonts.
                cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" &&
                wineserver -w
        } </dev/null >"$log" 2>&1 || {
            echo "wine: could not create the prefix $WINEPREFIX, see $log" >&2
            exit 1
        }
        touch "$WINEPREFIX/.tamsuvi-ready"
    ) 9>"$WINEPREFIX.lock"
}
