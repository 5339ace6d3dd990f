#!/usr/bin/env bash
# The Windows build as a user first meets it: it opens where its settings put it, above other
# windows, switches to compact mode and back with the client area in place, and at the close
# writes its settings and memo beside itself byte for byte as the Linux build does.
source "$(dirname "$0")/lib.sh"
FIXTURES=$(cd "$(dirname "$0")/fixtures" && pwd)
start_desktop
install_clock
printf '\xef\xbb\xbf[System]\r\nForm1Left2=200\r\nForm1Top2=150\r\n' >"$SETTINGS"
start_clock

wait_until "the frame is drawn" is_framed
# The stored place is the outer top-left of the window as Windows has it, title bar and border
# included. Wine leaves the frame to the X window manager, whose frame is not Windows' own, so
# only the client area's place can be checked: within a frame's width of the stored place.
read -r x y _ _ <<<"$(client_rect)"
((x >= 200 && x <= 220 && y >= 150 && y <= 200)) || fail "the client area is at $x,$y"
is_on_top "$WIN" || fail "not top-most: $(net_wm_state "$WIN")"
xprop -id "$WIN" WM_NAME | grep -q '"Pomelk ver.1.10"' || fail "caption"
screenshot wine-main-window

before=$(client_rect)
double_click_at 150 47
wait_until "the frame is gone" is_frameless
wait_until "the client area is in place in compact mode ($before)" client_rect_is "$before"
is_on_top "$WIN" || fail "compact window is not top-most"
screenshot wine-compact-mode
double_click_at 150 47
wait_until "the frame is back" is_framed
wait_until "the client area is back in place ($before)" client_rect_is "$before"

close_clock
cmp "$SETTINGS" "$FIXTURES/settings-after-close.ini" ||
    fail "the settings file differs from Linux's: $(cat -A "$SETTINGS")"
cmp "$MEMO" "$FIXTURES/memo-first-close.txt" || fail "the memo differs from Linux's"

start_clock
wait_until "the client area is where it was ($before)" client_rect_is "$before"
