#!/usr/bin/env bash
# The clock opens on a Wayland desktop through XWayland with its frame at the stored place, at
# the stored client size, top-most.
source "$(dirname "$0")/lib.sh"
start_wayland_desktop
install_clock
printf '\xef\xbb\xbf[System]\r\nForm1Top2=150\r\nForm1Left2=200\r\nForm1ClientWidth2=320\r\nForm1ClientHeight2=340\r\n' >"$SETTINGS"
start_clock

wait_until "the frame is drawn" is_framed
wait_until "the frame at 200,150 (it is at $(frame_top_left))" frame_top_left_is "200 150"
read -r _ _ w h <<<"$(client_rect)"
[[ "$w $h" == "320 340" ]] || fail "client size is $w x $h, not 320 x 340"
is_on_top "$WIN" || fail "not top-most: $(net_wm_state "$WIN")"
screenshot_clock "placed-$DESKTOP"
