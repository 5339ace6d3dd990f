#!/usr/bin/env bash
# The clock maps top-most with the default client size, and a screenshot is kept.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock
start_clock

read -r x y w h <<<"$(client_rect)"
[[ "$w $h" == "300 330" ]] || fail "client size is $w x $h, not 300 x 330"
is_on_top "$WIN" || fail "not top-most: $(net_wm_state "$WIN")"
xprop -id "$WIN" WM_NAME | grep -q 'Pomelk ver.1.10' || fail "caption"
xprop -id "$WIN" _NET_WM_ICON | grep -q 'Icon' || fail "no icon: $(xprop -id "$WIN" _NET_WM_ICON | head -c 200)"
screenshot main-window
echo "mapped at $x,$y"
