#!/usr/bin/env bash
# A scaled screen, as QT_SCALE_FACTOR or a desktop's QT_SCREEN_SCALE_FACTORS makes it: at
# 100 %, 125 %, 150 %, 175 % and 200 % the clock opens with its frame where its settings put it
# (the stored place in device-independent pixels, the frame in device ones), and three starts
# and closes, a compact round trip and a drag leave the settings byte for byte as they were
# (after the drag, at the place where it ended). The labels and the memo are drawn whole, and
# the window keeps its size once placed: nothing asks the window manager for it again and again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/scales.sh"
# Room for the window at 200 % at its place and after the drag.
X_SCREEN_SIZE=1600x1300
start_desktop
install_clock

# The client area five seconds after the start is where and as large as it was when placed.
check_steady() {
    local placed now
    placed=$(client_rect)
    sleep 5
    now=$(client_rect)
    [[ "$now" == "$placed" ]] || fail "scale $SCALE: the client area went from $placed to $now"
}

for SCALE in 1 1.25 1.5 1.75 2; do
    CLOCK_ENV=(QT_SCALE_FACTOR="$SCALE")
    PLACE_SEEN=""
    write_placement 200 300 300 330
    start_clock
    check_placed "scale $SCALE, first start"
    check_steady
    check_drawn_whole "scaled-screens-$WM"
    close_clock
    start_and_close 3 "three starts"
    compact_round_trip
    drag_round_trip
done
