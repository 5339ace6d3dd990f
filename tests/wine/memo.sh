#!/usr/bin/env bash
# The memo under Windows: one that cannot be read (Shift-JIS) is kept aside, and what is typed
# is saved when the session ends (a logoff) with the window still open.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock

printf '\x83\x81\x83\x82' >"$MEMO"
start_clock_process
BOX=$(wait_for_box "the memo's load error")
dismiss "$BOX"
WIN=$(wait_for_window "the clock's window" --pid "$CLOCK_PID" --name '^Pomelk ver\.1\.10$')
xdotool mousemove --window "$WIN" 100 150 click 1 type "typed before logoff"

# Windows asks each program's windows whether the session may end, then tells them it ends.
WINEDEBUG=-all "$WINE_RUN" wineboot --end-session >>"$WORK/wineboot.log" 2>&1 &
PIDS+=($!)
wait_for_end
[[ "$(cat "$APP_DIR/Pomelk_ユーザーメモ.unread-1.txt")" == $'\x83\x81\x83\x82' ]] ||
    fail "the unread memo was not kept: $(ls "$APP_DIR")"
grep -q "typed before logoff" "$MEMO" || fail "the logoff lost the memo: $(cat "$MEMO")"
# Written only at the end, never in the background: the session's end saved.
grep -q $'^Form1Left2=' "$SETTINGS" || fail "the logoff stored no placement"
