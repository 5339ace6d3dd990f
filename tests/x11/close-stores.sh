#!/usr/bin/env bash
# Closing the window writes its place and the memo; the next start comes back there.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock
start_clock

xdotool windowmove --sync "$WIN" 200 150
read -r x y w h <<<"$(client_rect)"
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
wait_for_end

[[ -f "$SETTINGS" ]] || fail "no settings file"
grep -q $'^Form1ClientWidth2=300\r$' "$SETTINGS" || fail "width: $(cat -A "$SETTINGS")"
grep -q $'^Form1ClientHeight2=330\r$' "$SETTINGS" || fail "height: $(cat -A "$SETTINGS")"
[[ $(stat -c %s "$MEMO") == 586 ]] || fail "memo is $(stat -c %s "$MEMO") bytes, not 586"

start_clock
wait_until "the window is back at $x,$y" client_rect_is "$x $y $w $h"
