#!/usr/bin/env bash
# The clocks go forward: the game time set at 01:00 in Berlin on the night summer time begins
# shows again when the clock is started at 04:00, two real hours (one game day) later, not
# twelve game hours off. The real clock stands still at each moment (libfaketime), so what
# the window shows at start-up is known exactly.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock

libfaketime=$(find /usr/lib -name libfaketime.so.1 -print -quit)
[[ -n "$libfaketime" ]] || fail "libfaketime is not installed"
# At a wall-clock time of its own; the timers still run on the real monotonic clock.
clock_at() {
    CLOCK_ENV=(TZ=Europe/Berlin LD_PRELOAD="$libfaketime" FAKETIME="$1" DONT_FAKE_MONOTONIC=1)
}
close_clock() {
    xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
    wait_for_end
}

# 01:00 CET: the user confirms the game time the clock shows (午前 07:36).
clock_at "2026-03-29 01:00:00"
start_clock
double_click_at 30 15
DIALOG=$(wait_for_window "the settings dialog" --pid "$CLOCK_PID" --name '^時刻とアラームの設定$')
wait_until "the dialog is mapped" is_viewable "$DIALOG"
xdotool mousemove --window "$DIALOG" 177 160 click 1 # the time side's 設定
wait_until "the dialog is closed" is_gone "$DIALOG"
grab_game_time calibrated
close_clock
grep -q $'^iSvrStartUtcOffset=3600\r$' "$SETTINGS" ||
    fail "the offset from UTC was not stored: $(cat -A "$SETTINGS")"

# 04:00 CEST, two real hours later.
clock_at "2026-03-29 04:00:00"
start_clock
grab_game_time summer
close_clock
[[ "$(compare -metric AE "$WORK/calibrated.png" "$WORK/summer.png" null: 2>&1)" == 0 ]] ||
    fail "the game time after the change differs from the one set two real hours before"

# A settings file from before the offset was kept reads the wall clock as it is: twelve game
# hours off, which also shows that the comparison above can tell the two apart.
sed -i '/^iSvrStartUtcOffset=/d' "$SETTINGS"
start_clock
grab_game_time without-offset
[[ "$(compare -metric AE "$WORK/calibrated.png" "$WORK/without-offset.png" null: 2>&1)" != 0 ]] ||
    fail "without the stored offset the game time should have been taken from the wall clock"
