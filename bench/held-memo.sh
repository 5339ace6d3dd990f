#!/usr/bin/env bash
# The GUI thread's longest stall while another program holds the memo (a backup or sync tool's
# flock) and the user types: the clock's window is pinged one ping at a time (stall_probe)
# while xdotool types into the memo, first with the memo free, then with it held for the same
# stretch. Prints the figures of both stretches.
#   bench/held-memo.sh BUILD_FOLDER [SECONDS]
set -euo pipefail
build=$(realpath "$1")
seconds=${2:-20}
source "$(dirname "$0")/../tests/x11/lib.sh" "$build/app/pomelk" "$build/bench-artifacts"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_desktop
install_clock
printf 'before' >"$MEMO"
start_clock
xdotool mousemove --window "$WIN" 100 150 click 1 key --clearmodifiers ctrl+End
sleep 1

# Types words into the memo for the given seconds, a key every 50 ms as a quick typist does,
# with a pause after each few words that lets a background save start; answers each error
# box that a failed save opens, as a user goes on typing, and leaves the number of boxes
# answered in $WORK/boxes.
type_for() {
    local end=$((SECONDS + $1)) boxes=0 box
    while ((SECONDS < end)); do
        xdotool type --delay 50 " typed while measured"
        sleep 2.5
        box=$(xdotool search --all --onlyvisible --pid "$CLOCK_PID" --name '^Pomelk$' 2>/dev/null |
            head -n1 || true)
        if [[ -n "$box" ]]; then
            xdotool windowactivate --sync "$box" key --clearmodifiers Return 2>/dev/null || true
            ((++boxes))
        fi
    done
    echo "$boxes" >"$WORK/boxes"
}

# One stretch: the probe and the typing side by side, the memo held by flock when $2 says so.
stretch() {
    local holder=""
    if [[ $2 == held ]]; then
        flock --exclusive "$MEMO" sleep $((seconds + 5)) &
        holder=$!
        PIDS+=("$holder")
        wait_until "the memo is locked" bash -c "! flock --shared --nonblock '$MEMO' true"
    fi
    "$build/bench/stall_probe" "$WIN" "$seconds" "$1" &
    local probe=$!
    type_for "$seconds"
    wait "$probe"
    echo "  error boxes answered meanwhile: $(<"$WORK/boxes"), memo file now $(stat -c %s "$MEMO") bytes"
    if [[ -n "$holder" ]]; then
        pkill -P "$holder" || true
        wait "$holder" 2>/dev/null || true
    fi
}

echo "the GUI thread's answers to _NET_WM_PING while typing into the memo for $seconds s:"
stretch "memo free" free
# The save that the last keys started has its two seconds to end before the memo is held.
sleep 3
stretch "memo held by another program" held
