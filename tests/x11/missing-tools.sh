# Sourced by the session scripts: missing_tool TOOL:PACKAGE... prints the reason for the
# first TOOL (a command, or the absolute path of a file) that is not installed, and fails when all are.
# A session whose tool is missing runs its command at once without a desktop, with the reason
# in TAMSUVI_MISSING_TOOL: the test programs skip every test with it (tests/support).
missing_tool() {
    local pair tool
    for pair in "$@"; do
        tool=${pair%%:*}
        if [[ $tool == /* ]]; then
            [ -e "$tool" ] && continue
        else
            command -v "$tool" >/dev/null && continue
        fi
        echo "missing tool: ${tool##*/} is not installed (package ${pair#*:})"
        return 0
    done
    return 1
}

# What session.sh starts the desktop with.
x11_session_tools=(Xvfb:xvfb setxkbmap:x11-xkb-utils openbox:openbox xprop:x11-utils
    dbus-run-session:dbus-bin)

# skip_session_without TOOL:PACKAGE...: runs the session's command at once, told why, when
# one of the tools is missing.
skip_session_without() {
    local reason
    if reason=$(missing_tool "$@"); then
        echo "$reason" >&2
        TAMSUVI_MISSING_TOOL=$reason exec "${session_command[@]}"
    fi
}
