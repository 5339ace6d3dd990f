#!/usr/bin/env bash
# The alarm box opens above the top-most clock with the focus on a Wayland desktop, while
# another program had the focus when the alarm rang.
source "$(dirname "$0")/lib.sh"
start_wayland_desktop
install_clock
# Two game minutes ahead: the second or third tick fires it.
write_alarm_ahead 2
start_clock
xmessage -geometry 600x400+0+0 "the game" 2>/dev/null &
OTHER_PID=$!
PIDS+=("$OTHER_PID")
OTHER=$(wait_for_window "another program" --name '^xmessage$')
xdotool windowactivate --sync "$OTHER"
BOX=$(wait_for_box "お時間ですよ！")
wait_until "the alarm box is above the clock with the focus" is_over_clock_with_focus "$BOX"
is_on_top "$WIN" || fail "the clock left the top-most band"
screenshot_clock "alarm-box-clock-$DESKTOP"
import -window "$BOX" "$ARTIFACTS/alarm-box-$DESKTOP.png"
