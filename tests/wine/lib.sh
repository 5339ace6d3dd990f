# Shared steps of the tests of the Windows build: Pomelk.exe started through Wine on an X server
# of our own with openbox, and watched as the Linux window tests watch the clock (Wine draws
# each Windows window as an X window). Sourced by each test: $1 is Pomelk.exe, $2 the folder
# for artifacts.
source "$(dirname "${BASH_SOURCE[0]}")/../x11/lib.sh"

# Each test has a Wine prefix, and so a Wine server, of its own. Programs of one server wait
# on each other's windows (a message to every window waits for a program that is busy), so
# the unit tests running beside a test in the build's prefix could hold up its clock; and a
# test that ends the Windows session or installs into Program Files changes the whole prefix.
WINE_PREFIX="$WORK/wineprefix"
WINE_RUN="$WORK/wine-run"
printf '#!/bin/sh\nexec "%s" "%s" "$@"\n' \
    "$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools/windows" && pwd)/wine-run.sh" \
    "$WINE_PREFIX" >"$WINE_RUN"
chmod +x "$WINE_RUN"
trap 'WINEPREFIX="$WINE_PREFIX" /usr/lib/wine/wineserver -k 2>/dev/null; cleanup' EXIT

# The prefix is made, and the Wine server started, once the X server is up, so that what the
# test times starts with the clock; and on that display, as Windows' background programs,
# which start with the server, keep the display they found (made without one, the clock's
# window was seen not to appear, or Wine to crash).
eval "x11_$(declare -f start_desktop)"
start_desktop() {
    x11_start_desktop
    "$WINE_RUN" || fail "Wine could not make its prefix"
}

# Copies the clock and its sound into a fresh folder, so its settings and memo start anew.
install_clock() {
    APP_DIR="$WORK/app"
    mkdir -p "$APP_DIR"
    cp "$POMELK_EXE" "$APP_DIR/Pomelk.exe"
    cp "$(dirname "$POMELK_EXE")/AlarmSound.mp3" "$APP_DIR/"
    SETTINGS="$APP_DIR/Pomelk_ユーザー設定.ini"
    MEMO="$APP_DIR/Pomelk_ユーザーメモ.txt"
}

# Starts the clock as a user starts it from Explorer; Wine's own messages and those of the
# clock go to the log. WINEDEBUG may name Wine's debug channels to trace.
start_clock_process() {
    "$WINE_RUN" "$APP_DIR/Pomelk.exe" >>"$WORK/pomelk.log" 2>&1 &
    CLOCK_PID=$!
    PIDS+=("$CLOCK_PID")
}

# Wine itself (not the program, whose faults Wine reports as Windows exceptions) was seen once
# to die of SIGSEGV while starting the clock under load: that start gets one more try, and the
# log says so.
start_clock() {
    local attempt
    for attempt in 1 2; do
        start_clock_process
        for _ in $(seq 300); do
            WIN=$(xdotool search --all --onlyvisible --pid "$CLOCK_PID" \
                --name '^Pomelk ver\.1\.10$' 2>/dev/null | head -n1) || true
            if [[ -n "$WIN" ]]; then
                wait_until "the window is mapped" is_viewable "$WIN"
                return 0
            fi
            kill -0 "$CLOCK_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$CLOCK_PID" 2>/dev/null && fail "timed out after 30 s waiting for the clock's window"
        local status=0
        wait "$CLOCK_PID" || status=$?
        ((status > 128)) || fail "the clock ended at its start with status $status"
        echo "attempt $attempt: Wine died of signal $((status - 128)) starting the clock" >&2
    done
    fail "Wine died twice starting the clock"
}

# Wine asks for decorations with Motif hints of its own; the window manager's frame tells.
is_frameless() {
    is_child_of_root || [[ "$(frame_extents)" == "0, 0, 0, 0" ]]
}

is_framed() {
    ! is_child_of_root && [[ -n "$(frame_extents)" && "$(frame_extents)" != "0, 0, 0, 0" ]]
}

