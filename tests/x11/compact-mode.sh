#!/usr/bin/env bash
# A double-click on the cream background switches to compact mode and back, the client area
# staying where it is on the screen through two round trips; a close after them stores the
# frame's place.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock
start_clock

wait_until "the frame is drawn" is_framed
before=$(client_rect)
frame=$(frame_top_left)

for trip in 1 2; do
    double_click_at 150 47
    wait_until "the frame is gone ($trip)" is_frameless
    wait_until "the client area is back in place ($before, $trip)" client_rect_is "$before"
    is_on_top "$WIN" || fail "compact window is not top-most"
    [[ $trip == 1 ]] && screenshot "compact-mode-$WM"

    double_click_at 150 47
    wait_until "the frame is back ($trip)" is_framed
    wait_until "the client area is back in place ($before, $trip)" client_rect_is "$before"
    is_on_top "$WIN" || fail "bordered window is not top-most"
done

close_clock
read -r fx fy <<<"$frame"
[[ "$(setting Form1Left2) $(setting Form1Top2)" == "$fx $fy" ]] ||
    fail "stored $(setting Form1Left2),$(setting Form1Top2), not the frame's $fx,$fy"
