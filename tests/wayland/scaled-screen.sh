#!/usr/bin/env bash
# KDE Plasma with its screen at 200 %: KWin's output scaled, and X11 programs scaled by KWin,
# as Plasma does by default, so that XWayland's pixels are the output's device-independent
# ones. Three starts and closes through XWayland, a compact round trip and a drag leave the
# settings byte for byte as they were (after the drag, at the place where it ended), with the
# frame at the stored place each time.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../x11/scales.sh"
[[ $DESKTOP == kwin ]] || fail "only KWin is started with a scaled output here"
KWIN_SCALE=2
start_wayland_desktop
install_clock

# The pointer through the compositor, as the other Wayland tests give it.
double_click_at() {
    pointer_double_click_at "$1" "$2"
}
drag_by_80_60() {
    # shellcheck disable=SC2046
    pointer at $(client_point 150 47) wait 100 down wait 100 by 40 30 wait 200 by 40 30 wait 200 up
}

SCALE=1
PLACE_SEEN=""
write_placement 200 300 300 330
start_and_close 3 "KWin at 200 %"
compact_round_trip
drag_round_trip
