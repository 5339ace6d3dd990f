#!/usr/bin/env bash
# An alarm that falls while the computer sleeps (here: the process is stopped for forty real
# seconds, eight game minutes) rings once, late, when the clock catches up.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock

# Three game minutes ahead: fifteen real seconds, well inside the stop.
write_alarm_ahead 3
start_clock
kill -STOP "$CLOCK_PID"
sleep 40
kill -CONT "$CLOCK_PID"
BOX=$(wait_for_box "お時間ですよ！")
wait_until "the alarm box is above the clock with the focus" is_over_clock_with_focus "$BOX"
screenshot alarm-after-sleep
# Ticks go on; the minutes passed over ring no second time.
sleep 11
boxes=$(xdotool search --all --onlyvisible --pid "$CLOCK_PID" --name '^Pomelk$' | wc -l)
[[ $boxes == 1 ]] || fail "$boxes boxes are open, not one"
