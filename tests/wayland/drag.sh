#!/usr/bin/env bash
# Dragging the cream background through the compositor moves the window by the pointer's way,
# and it stops following when the button is released; a click without a move moves nothing.
source "$(dirname "$0")/lib.sh"
start_wayland_desktop
install_clock
start_clock

read -r x y w h <<<"$(client_rect)"
# shellcheck disable=SC2046
pointer at $(client_point 150 47) wait 100 down wait 100 up wait 500
client_rect_is "$x $y $w $h" || fail "a click moved the window to $(client_rect)"

# shellcheck disable=SC2046
pointer at $(client_point 150 47) wait 100 down wait 100 by 40 30 wait 200 by 40 30 wait 200 up
wait_until "the window moved by 80,60" client_rect_is "$((x + 80)) $((y + 60)) $w $h"
pointer by 50 50 wait 300
client_rect_is "$((x + 80)) $((y + 60)) $w $h" || fail "still following the mouse: $(client_rect)"
