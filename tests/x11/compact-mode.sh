#!/usr/bin/env bash
# A double-click on the cream background switches to compact mode and back, the client area
# staying where it is on the screen.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock
start_clock

before=$(client_rect)
[[ -n "$(frame_extents)" && "$(frame_extents)" != "0, 0, 0, 0" ]] || fail "no frame to begin with"

double_click_at 150 47
wait_until "the frame is gone" bash -c "[[ \"\$(xprop -id $WIN _NET_FRAME_EXTENTS | sed -n 's/.*= //p')\" == '0, 0, 0, 0' ]]"
wait_until "the client area is back in place ($before)" client_rect_is "$before"
is_on_top "$WIN" || fail "compact window is not top-most"
screenshot compact-mode

double_click_at 150 47
wait_until "the frame is back" bash -c "[[ \"\$(xprop -id $WIN _NET_FRAME_EXTENTS | sed -n 's/.*= //p')\" != '0, 0, 0, 0' ]]"
wait_until "the client area is back in place ($before)" client_rect_is "$before"
is_on_top "$WIN" || fail "bordered window is not top-most"
