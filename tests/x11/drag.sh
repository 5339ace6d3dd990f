#!/usr/bin/env bash
# Dragging the cream background moves the window; the window stops following the mouse when
# the button is released.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock
start_clock

read -r x y w h <<<"$(client_rect)"
xdotool mousemove --window "$WIN" 150 47 mousedown 1
sleep 0.2
xdotool mousemove_relative --sync 40 30
sleep 0.2
xdotool mousemove_relative --sync 40 30
sleep 0.2
xdotool mouseup 1
wait_until "the window moved by 80,60" client_rect_is "$((x + 80)) $((y + 60)) $w $h"
xdotool mousemove_relative --sync 50 50
sleep 0.3
client_rect_is "$((x + 80)) $((y + 60)) $w $h" || fail "still following the mouse: $(client_rect)"
