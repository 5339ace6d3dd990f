#!/usr/bin/env bash
# The Windows build on scaled screens: Windows' display scale set as a user's registry value
# LogPixels (96, 120, 144 and 192 dots per inch: 100 %, 125 %, 150 %, 200 %) before the clock
# starts. At each, three starts and closes, a compact round trip and a drag leave the settings
# byte for byte as they were (after the drag, as the drag left them), the client area opens at
# the same place each time at the stored size, and the labels and the memo are drawn whole.
# One Wine prefix for the whole table: making one takes tens of seconds.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../x11/scales.sh"
# The settings keep Windows' own frame, which Wine leaves to the X window manager's.
FRAME_IS_STORED=0
X_SCREEN_SIZE=1600x1300
start_desktop
install_clock

for dpi in 96 120 144 192; do
    SCALE=$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }')
    "$WINE_RUN" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >>"$WORK/pomelk.log" 2>&1
    PLACE_SEEN=""
    write_placement 200 300 300 330
    cp "$SETTINGS" "$WORK/expected.ini"
    start_clock
    check_placed "LogPixels $dpi, first start"
    check_drawn_whole wine-scaled-screens
    close_clock
    check_unchanged "LogPixels $dpi, first close"
    start_and_close 3 "LogPixels $dpi"
    compact_round_trip
    drag_round_trip
done
