#!/usr/bin/env bash
# The alarm rings while a switch to compact mode, and while a drag, waits for a window manager
# that answers late (stopped for a moment): once the box is dismissed, the window stands where
# the finished switch or drag leaves it, and no longer follows the mouse.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock

clock_at_still_time "2026-12-17 12:00:00"

# Starts the clock with the alarm at its third game minute, and sets the ticks' pace: a clock
# stopped over two ticks has one as soon as it goes on, making up two minutes, and the next
# one, the alarm, five seconds later, at ALARM_AT (milliseconds since the epoch). The window is
# shown after the first tick's timer has started.
start_clock_with_alarm() {
    write_alarm_ahead 3 0 12:00:00
    start_clock
    local shown
    shown=$(now_ms)
    kill -STOP "$CLOCK_PID"
    sleep_until_ms $((shown + 10300))
    kill -CONT "$CLOCK_PID"
    ALARM_AT=$(($(now_ms) + 5000))
    wait_until "the frame is drawn" is_framed
    # A window manager that sees a click on a window without the focus holds it up until it
    # has answered: the clock would see nothing while the window manager is stopped.
    wait_until "the clock has the focus" has_focus
}

has_focus() {
    xprop -root _NET_ACTIVE_WINDOW | grep -qi "$(printf '0x%x' "$WIN")\b"
}

# The window manager stops a second before the alarm and goes on a second after it, the box
# then open. What the user does reaches the clock `$1` milliseconds before the alarm, xdotool
# taking a moment to start.
alarm_while_window_manager_stopped() {
    sleep_until_ms $((ALARM_AT - 1000))
    stop_window_manager
    sleep_until_ms $((ALARM_AT - $1 - 100))
    "${@:2}"
    sleep_until_ms $((ALARM_AT + 1000))
    continue_window_manager
}

# The second press of the double-click, which switches, comes 80 ms after the first. The switch
# is finished while the box is open, and stays so once it is dismissed.
start_clock_with_alarm
before=$(client_rect)
xdotool mousemove --window "$WIN" 150 47
alarm_while_window_manager_stopped 330 double_click_at 150 47
BOX=$(wait_for_box "お時間ですよ！")
wait_until "the frame is gone behind the box" is_frameless
wait_until "the client area is back in place behind the box ($before)" client_rect_is "$before"
is_viewable "$BOX" || fail "the box closed by itself"
xdotool windowactivate --sync "$BOX"
dismiss "$BOX"
sleep 1
is_frameless || fail "the frame came back"
client_rect_is "$before" || fail "the client area moved to $(client_rect), not $before"
kill "$CLOCK_PID"
wait_for_end

# The drag: the window catches up with the pointer's first move while the window manager is
# stopped, and the window manager's move takes the rest, the box open. The rest goes up, its
# edges passing none of the box's, which a window manager may hold a moving window's edges to.
start_clock_with_alarm
read -r x y w h <<<"$(client_rect)"
moved="$((x + 40)) $((y - 30)) $w $h"
xdotool mousemove --window "$WIN" 150 47 mousedown 1
alarm_while_window_manager_stopped 250 xdotool mousemove_relative --sync 40 30
BOX=$(wait_for_box "お時間ですよ！")
xdotool mousemove_relative --sync -- 0 -60
sleep 0.2
xdotool mouseup 1
wait_until "the window moved by 40,-30 behind the box" client_rect_is "$moved"
xdotool windowactivate --sync "$BOX"
dismiss "$BOX"
xdotool mousemove_relative --sync 50 50
sleep 0.3
client_rect_is "$moved" || fail "the window went on to $(client_rect), not staying at $moved"
