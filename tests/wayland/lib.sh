# Shared steps of the tests under today's Linux desktops: GNOME's Mutter or KDE's KWin, each a
# Wayland compositor started headless with XWayland, and a user's pointer given through the
# compositor itself (XWayland hands XTEST input from xdotool to X clients only, never to the
# window manager's moves). Sourced by each test: $1 is the pomelk executable, $2 the folder
# for artifacts, $3 the desktop (mutter or kwin), $4 the kwin-input helper.
source "$(dirname "${BASH_SOURCE[0]}")/../x11/lib.sh"

DESKTOP=$3
KWIN_INPUT=$4
HERE=$(dirname "${BASH_SOURCE[0]}")

# Exit status that CTest counts as skipped.
skip() {
    echo "SKIP: $*"
    exit 77
}

# A session bus, a runtime folder and config folders of the test's own, so that nothing of the
# user's desktop is read or changed.
start_session() {
    export XDG_RUNTIME_DIR="$WORK/runtime" XDG_CONFIG_HOME="$WORK/config"
    export XDG_DATA_HOME="$WORK/data" XDG_CACHE_HOME="$WORK/cache"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY DISPLAY XAUTHORITY
    : >"$WORK/bus"
    dbus-daemon --session --nofork --print-address=3 3>"$WORK/bus" >"$WORK/dbus.log" 2>&1 &
    PIDS+=($!)
    wait_for_file_text "the session bus" "$WORK/bus" '.'
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

# Waits up to 30 seconds for a line matching a pattern in a file.
wait_for_file_text() {
    for _ in $(seq 300); do
        grep -q -- "$3" "$2" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "timed out after 30 s waiting for $1"
}

wait_for_window_manager() {
    for _ in $(seq 300); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "$DESKTOP manages no windows after 30 s: $(tail -n 20 "$WORK/$DESKTOP.log")"
}

start_mutter() {
    # Mutter makes XWayland's socket only in a folder that every user may write to, as the
    # system sets it up.
    if [[ "$(stat -c %a /tmp/.X11-unix 2>/dev/null)" != 1777 ]]; then
        if [[ $(id -u) -eq 0 ]]; then
            mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
        else
            skip "Mutter needs /tmp/.X11-unix with mode 1777"
        fi
    fi
    mutter --wayland --headless --virtual-monitor 1280x800 --wayland-display "pomelk-$$" \
        --sm-disable >"$WORK/mutter.log" 2>&1 &
    PIDS+=($!)
    wait_for_file_text "XWayland under Mutter" "$WORK/mutter.log" 'Using public X11 display'
    DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$WORK/mutter.log")
    XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* | head -n1)
    export DISPLAY XAUTHORITY WAYLAND_DISPLAY="pomelk-$$"
}

start_kwin() {
    local kwin
    kwin=$(command -v kwin_wayland)
    # Debian's kwin_wayland carries a file capability, which a container may refuse to
    # execute ("Operation not permitted"); a plain copy runs without it.
    if ! "$kwin" --version >/dev/null 2>&1; then
        cp "$kwin" "$WORK/kwin_wayland"
        kwin="$WORK/kwin_wayland"
    fi
    # KWin gives the applications it starts XWayland's display; this one writes it down.
    # KWIN_SCALE scales the virtual output, as Plasma's display settings scale a screen.
    KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 "$kwin" --virtual --xwayland --width 1280 --height 800 \
        --scale "${KWIN_SCALE:-1}" \
        --socket "pomelk-$$" --no-lockscreen --no-global-shortcuts --no-kactivities \
        "sh -c 'env >$WORK/kwin.env.part && mv $WORK/kwin.env.part $WORK/kwin.env'" \
        >"$WORK/kwin.log" 2>&1 &
    PIDS+=($!)
    wait_for_file_text "XWayland under KWin" "$WORK/kwin.env" '^DISPLAY='
    DISPLAY=$(sed -n 's/^DISPLAY=//p' "$WORK/kwin.env")
    export DISPLAY WAYLAND_DISPLAY="pomelk-$$"
}

# Starts the desktop named by $DESKTOP and waits until its window manager manages windows.
start_wayland_desktop() {
    start_session
    case $DESKTOP in
    mutter) start_mutter ;;
    kwin) start_kwin ;;
    *) fail "unknown desktop $DESKTOP" ;;
    esac
    wait_for_window_manager
    # XWayland is the compositor's child, and is ended and waited for with it.
    local xwayland
    xwayland=$(pgrep -P "${PIDS[-1]}" -x Xwayland) && PIDS+=("$xwayland")
}

# The pointer, moved and pressed through the compositor: `at X Y`, `by DX DY`, `down`, `up`,
# `wait MS`.
pointer() {
    case $DESKTOP in
    mutter) /usr/bin/python3 "$HERE/mutter-input.py" "$@" ;;
    kwin) "$KWIN_INPUT" "$@" ;;
    esac
}

# A point of the client area on the screen.
client_point() {
    read -r cx cy _ _ <<<"$(client_rect)"
    echo "$((cx + $1)) $((cy + $2))"
}

# A left double-click at a point of the client area, the button held for `$3` ms each time.
pointer_double_click_at() {
    local at hold=${3:-60}
    at=$(client_point "$1" "$2")
    # shellcheck disable=SC2086
    pointer at $at wait 100 down wait "$hold" up wait 80 down wait "$hold" up
}

# The clock's window as an image: a rootless XWayland has no root window to take it from.
screenshot_clock() {
    import -window "$WIN" "$ARTIFACTS/$1.png"
}
