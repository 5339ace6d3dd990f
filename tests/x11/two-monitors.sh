#!/usr/bin/env bash
# Two monitors of different scales side by side, each with its own as KDE Plasma sets them
# (QT_SCREEN_SCALE_FACTORS): DUMMY0 at 100 % at the left, DUMMY1 at 200 % right of it. The
# clock dragged from one to the other keeps its size in device-independent pixels, and with it
# its look: 300 x 330 device pixels on the first, 600 x 660 on the second, bordered and
# compact, its labels and memo drawn whole. The close stores the size it was given, and the
# next start on the second monitor opens there, at 600 x 660 and at the place where it closed.
# With 200 % at the left, a window dropped across the border takes the scale under its centre
# once and for all.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/scales.sh"
[[ $(id -u) == 0 ]] || {
    echo "SKIP: Xorg takes a configuration of the test's own from root only"
    exit 77
}
X_MONITORS=2
X_SCREEN_SIZE=1920x1080
start_desktop
install_clock
SECOND_MONITOR_X=1920

# The scales of DUMMY0 and DUMMY1, as the clock is started with them.
use_scales() {
    SCALES=("$1" "$2")
    CLOCK_ENV=(QT_SCREEN_SCALE_FACTORS="DUMMY0=$1;DUMMY1=$2")
}

# The scale of the monitor at a device x.
scale_at() { echo "${SCALES[$(($1 < SECOND_MONITOR_X ? 0 : 1))]}"; }

# Drags the cream background by $1,$2 device pixels in steps, as a hand does, and waits until
# the client area has come with the pointer and has the size that its scale there gives, or
# is at $3 ("x y width height") if given; and stays there.
drag_by() {
    local x y
    read -r x y _ _ <<<"$(client_rect)"
    SCALE=$(scale_at "$x")
    xdotool mousemove --window "$WIN" "$(device_px 150)" "$(device_px 47)" mousedown 1
    sleep 0.2
    for _ in $(seq 10); do
        xdotool mousemove_relative --sync -- $(($1 / 10)) $(($2 / 10))
        sleep 0.1
    done
    sleep 0.2
    xdotool mouseup 1
    SCALE=$(scale_at $((x + $1)))
    local want=${3:-"$((x + $1)) $((y + $2)) $(device_px 300) $(device_px 330)"}
    wait_until "the client area at $want (it is at $(client_rect))" client_rect_is "$want"
    xdotool mousemove_relative --sync 50 50
    sleep 1
    client_rect_is "$want" || fail "the client area went on to $(client_rect) from $want"
}

# Closes the clock and checks that the settings have the size it was given and the place in
# device-independent pixels of the frame's place, counted from its monitor's corner.
close_and_check_stored() {
    local fx fy origin
    read -r fx fy <<<"$(frame_top_left)"
    SCALE=$(scale_at "$fx")
    origin=$((fx < SECOND_MONITOR_X ? 0 : SECOND_MONITOR_X))
    close_clock
    local want
    want="$((origin + $(independent_px $((fx - origin))))) $(independent_px "$fy") 300 330"
    local stored
    stored="$(setting Form1Left2) $(setting Form1Top2) $(setting Form1ClientWidth2)"
    stored+=" $(setting Form1ClientHeight2)"
    [[ "$stored" == "$want" ]] || fail "$1: stored $stored, not $want (the frame at $fx,$fy)"
    CLOSED_AT="$fx $fy"
}

# A double-click on the cream background, waiting for the mode it switches to, with the client
# area where and as large as it was.
switch_mode() {
    local before
    before=$(client_rect)
    double_click_at "$(device_px 150)" "$(device_px 47)"
    wait_until "$1 mode" "is_$2"
    wait_until "the $1 client area at $before (it is at $(client_rect))" client_rect_is "$before"
}

# Bordered, from the first monitor onto the second and closed there.
use_scales 1 2
write_placement 200 300 300 330
start_clock
SCALE=1
check_placed "first start"
check_drawn_whole two-monitors
drag_by 1800 100
check_drawn_whole two-monitors
close_and_check_stored "closed on the second monitor"

# The next start opens on the second monitor where it closed, at its scale's size, and the
# clock dragged back is as large as before.
start_clock
SCALE=2
wait_until "the frame at $CLOSED_AT (it is at $(frame_top_left))" frame_top_left_is "$CLOSED_AT"
read -r _ _ w h <<<"$(client_rect)"
[[ "$w $h" == "600 660" ]] || fail "started on the second monitor at $w x $h, not 600 x 660"
drag_by -1800 -100
check_drawn_whole two-monitors

# Compact, onto the second monitor and back into bordered mode there; closed there.
switch_mode compact frameless
drag_by 1800 100
switch_mode bordered framed
close_and_check_stored "closed on the second monitor after compact mode"

# Compact, from the second monitor back onto the first; closed there.
start_clock
SCALE=2
wait_until "the frame at $CLOSED_AT (it is at $(frame_top_left))" frame_top_left_is "$CLOSED_AT"
switch_mode compact frameless
drag_by -1800 -100
switch_mode bordered framed
close_and_check_stored "closed on the first monitor after compact mode"

# Dropped across the border, 200 % now the monitor at the left: the window takes the scale of
# the monitor under its centre and keeps it, grown over the other monitor only as far as its
# centre stays.
use_scales 2 1
write_placement 200 2000 300 330
start_clock
read -r x y _ _ <<<"$(client_rect)"
((x >= 2000 && x < 2010)) || fail "the clock did not open on the second monitor: $(client_rect)"
# 280 to the left, the centre (149 right of the corner) lies 50 left of the border; grown from
# the corner to 600 it would lie 100 right of it.
drag_by -280 0 "$((SECOND_MONITOR_X - 300)) $y 600 660"
close_and_check_stored "dropped across the border"
