#!/usr/bin/env bash
# A double-click on the game time opens the settings dialog above the clock, with the focus;
# the clock leaves the top-most band while it is open and comes back when Escape has closed
# it. The same in compact mode.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock
start_clock

is_on_top "$WIN" || fail "not top-most at start"
for mode in bordered compact; do
    if [[ $mode == compact ]]; then
        double_click_at 150 47
        wait_until "the frame is gone" bash -c "[[ \"\$(xprop -id $WIN _NET_FRAME_EXTENTS | sed -n 's/.*= //p')\" == '0, 0, 0, 0' ]]"
    fi
    double_click_at 30 15
    DIALOG=$(wait_for_window "the settings dialog" --pid "$CLOCK_PID" --name '^時刻とアラームの設定$')
    wait_until "the dialog is mapped" is_viewable "$DIALOG"
    wait_until "the clock leaves the top-most band" is_not_on_top "$WIN"
    is_on_top "$DIALOG" || fail "dialog not top-most: $(net_wm_state "$DIALOG")"
    wait_until "the dialog is above the clock with the focus ($mode)" is_over_clock_with_focus "$DIALOG"
    screenshot "settings-dialog-$mode"

    xdotool windowactivate --sync "$DIALOG" key --clearmodifiers Escape
    wait_until "the dialog is closed" is_gone "$DIALOG"
    wait_until "the clock is top-most again" is_on_top "$WIN"
done
[[ ! -f "$SETTINGS" ]] || fail "a cancel wrote the settings file"
