#!/usr/bin/env bash
# Every box the clock opens stands above it with the focus: the missing-sound box and the
# alarm after it, the error box of a close that fails, and the notice of an unread memo kept
# aside.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock

close_clock() {
    xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
}

# Sound on and no sound file: two boxes, one after the other.
rm -f "$APP_DIR/AlarmSound.mp3"
write_alarm_ahead 2 -1
start_clock
for what in "no sound file" "the alarm"; do
    BOX=$(wait_for_box "$what")
    wait_until "the box for $what is above the clock with the focus" is_over_clock_with_focus "$BOX"
    dismiss "$BOX"
done

# A settings file that cannot be written: the close fails and says so.
chmod 0444 "$SETTINGS"
close_clock
BOX=$(wait_for_box "the close's error")
wait_until "the error box is above the clock with the focus" is_over_clock_with_focus "$BOX"
screenshot close-error-box
dismiss "$BOX"
kill -0 "$CLOCK_PID" || fail "the clock ended although its close failed"
kill "$CLOCK_PID"
wait_for_end

# A memo file in Shift-JIS cannot be read; what the user types is saved and the unread file
# kept aside, which a box tells.
rm -f "$SETTINGS"
printf '\x83\x81\x83\x82' >"$MEMO"
QT_QPA_PLATFORM=xcb "$APP_DIR/pomelk" >>"$WORK/pomelk.log" 2>&1 &
CLOCK_PID=$!
PIDS+=("$CLOCK_PID")
BOX=$(wait_for_box "the memo's load error")
dismiss "$BOX"
WIN=$(wait_for_window "the clock's window" --pid "$CLOCK_PID" --name '^Pomelk ver\.1\.10$')
xdotool mousemove --window "$WIN" 100 150 click 1 type "typed"
close_clock
BOX=$(wait_for_box "the notice of the unread memo")
wait_until "the notice is above the clock with the focus" is_over_clock_with_focus "$BOX"
dismiss "$BOX"
wait_for_end
[[ "$(cat "$APP_DIR/pomelk_ユーザーメモ.unread-1.txt")" == $'\x83\x81\x83\x82' ]] ||
    fail "the unread memo was not kept"
grep -q typed "$MEMO" || fail "the typed memo was not saved"
