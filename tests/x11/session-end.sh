#!/usr/bin/env bash
# What is typed survives the session ending without the window being closed: a logout's
# SIGTERM stores the memo and the placement, and even a SIGKILL some seconds after typing
# finds the memo saved.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock

type_into_memo() {
    xdotool mousemove --window "$WIN" 100 150 click 1 key --clearmodifiers ctrl+End type "$1"
}

start_clock
xdotool windowmove --sync "$WIN" 120 90
type_into_memo " before logout"
kill -TERM "$CLOCK_PID"
wait_for_end
grep -q "before logout" "$MEMO" || fail "SIGTERM lost the memo"
grep -q $'^Form1Left2=' "$SETTINGS" || fail "SIGTERM stored no placement: $(cat -A "$SETTINGS")"

# Started again, the text is there and more is typed; then the process is killed outright.
start_clock
type_into_memo " before the kill"
sleep 6
kill -KILL "$CLOCK_PID"
wait_for_end
grep -q "before logout before the kill" "$MEMO" || fail "the kill lost the memo: $(cat "$MEMO")"
