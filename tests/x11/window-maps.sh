#!/usr/bin/env bash
# The clock maps top-most with the default client size and its caption, and a screenshot is
# kept.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock
start_clock

read -r x y w h <<<"$(client_rect)"
[[ "$w $h" == "300 330" ]] || fail "client size is $w x $h, not 300 x 330"
is_on_top "$WIN" || fail "not top-most: $(net_wm_state "$WIN")"
xprop -id "$WIN" WM_NAME | grep -q '"Pomelk ver.1.10"' || fail "caption"
# The version that --version, the package and the metainfo carry is the caption's.
printed=$("$APP_DIR/pomelk" --version)
[[ "$printed" == "pomelk 1.10."* ]] || fail "--version says '$printed', the caption ver.1.10"
icons=$(xprop -id "$WIN" _NET_WM_ICON)
for size in 16 24 32 48 64 72 80 96 128; do
    [[ "$icons" == *"Icon ($size x $size)"* ]] || fail "no $size px icon"
done
screenshot main-window
echo "mapped at $x,$y"
