#!/usr/bin/env bash
# The alarm as a user meets it, in bordered and in compact mode: while the user works in
# another program, the box opens above the top-most clock with the focus, and the game time
# goes on while it stays open.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock

for mode in bordered compact; do
    # Two game minutes ahead: the second or third tick fires it.
    write_alarm_ahead 2
    start_clock
    if [[ $mode == compact ]]; then
        double_click_at 150 47
        wait_until "the frame is gone" is_frameless
    fi
    # Another program, standing for the game, has the focus when the alarm rings.
    xmessage -geometry 600x400+0+0 "the game" 2>/dev/null &
    OTHER_PID=$!
    PIDS+=("$OTHER_PID")
    OTHER=$(wait_for_window "another program" --name '^xmessage$')
    xdotool windowactivate --sync "$OTHER"
    BOX=$(wait_for_box "お時間ですよ！")
    wait_until "the alarm box is above the clock with the focus ($mode)" is_over_clock_with_focus "$BOX"
    is_on_top "$WIN" || fail "the clock left the top-most band"
    screenshot "alarm-box-$mode"

    grab_game_time at-alarm
    sleep 6
    grab_game_time later
    is_viewable "$BOX" || fail "the box closed by itself"
    [[ "$(compare -metric AE "$WORK/at-alarm.png" "$WORK/later.png" null: 2>&1)" != 0 ]] ||
        fail "the game time stood still while the alarm box was open ($mode)"

    dismiss "$BOX"
    kill "$CLOCK_PID" "$OTHER_PID"
    wait_for_end
done
