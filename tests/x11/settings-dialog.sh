#!/usr/bin/env bash
# A double-click on the game time opens the settings dialog; the clock leaves the top-most
# band while it is open and comes back when Escape has closed it.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock
start_clock

is_on_top "$WIN" || fail "not top-most at start"
double_click_at 30 15
DIALOG=$(xdotool search --sync --name '^時刻とアラームの設定$' | head -n1)
wait_until "the dialog is mapped" is_viewable "$DIALOG"
wait_until "the clock leaves the top-most band" is_not_on_top "$WIN"
is_on_top "$DIALOG" || fail "dialog not top-most: $(net_wm_state "$DIALOG")"
screenshot settings-dialog

xdotool windowactivate --sync "$DIALOG" key --clearmodifiers Escape
wait_until "the dialog is closed" bash -c "! xwininfo -id $DIALOG | grep -q IsViewable"
wait_until "the clock is top-most again" is_on_top "$WIN"
[[ ! -f "$SETTINGS" ]] || fail "a cancel wrote the settings file"
