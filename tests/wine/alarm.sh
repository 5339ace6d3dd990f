#!/usr/bin/env bash
# The alarm under Windows: the sound plays through the media control interface (its open and
# play succeed, as Wine's trace of them shows) and the box opens above the top-most clock with
# the focus.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock
# Four game minutes (20 s) ahead: a clock under Wine takes some seconds to start.
write_alarm_ahead 4 -1
WINEDEBUG=trace+mci start_clock

BOX=$(wait_for_box "お時間ですよ！")
wait_until "the alarm box is above the clock with the focus" is_over_clock_with_focus "$BOX"
is_on_top "$WIN" || fail "the clock left the top-most band"
screenshot wine-alarm-box
dismiss "$BOX"
close_clock

# Wine traces each command string and, on lines "=> N/ CODE", what it returned: 0 is success.
grep -a 'trace:mci:mciSendStringW' "$WORK/pomelk.log" >"$WORK/mci.log" || true
grep -aq 'open .*AlarmSound.mp3.* type mpegvideo' "$WORK/mci.log" ||
    fail "the sound was not opened through MCI: $(tail -20 "$WORK/pomelk.log")"
grep -aq '"play pomelk_alarm from 0"' "$WORK/mci.log" || fail "the sound was not played"
grep -aq '=> [0-9]*/ *0 ' "$WORK/mci.log" || fail "Wine traced no result: $(cat "$WORK/mci.log")"
! grep -aE '=> [0-9]*/ *[1-9a-f]' "$WORK/mci.log" || fail "an MCI command failed: $(cat "$WORK/mci.log")"
