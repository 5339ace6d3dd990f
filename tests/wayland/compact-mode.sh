#!/usr/bin/env bash
# Compact mode on a Wayland desktop, with double-clicks given through the compositor: the
# client area keeps its place and size through two round trips (the button held briefly and
# longer), a close after them stores the frame's place, where the next start opens, and a close
# in compact mode stores the compact window's place.
source "$(dirname "$0")/lib.sh"
start_wayland_desktop
install_clock
start_clock

wait_until "the frame is drawn" is_framed
before=$(client_rect)
frame=$(frame_top_left)
for hold in 20 120; do
    pointer_double_click_at 150 47 "$hold"
    wait_until "compact mode (held $hold ms)" is_frameless
    wait_until "the compact client area at $before (held $hold ms)" client_rect_is "$before"
    is_on_top "$WIN" || fail "compact window is not top-most"
    pointer_double_click_at 150 47 "$hold"
    wait_until "bordered mode (held $hold ms)" is_framed
    wait_until "the bordered client area at $before (held $hold ms)" client_rect_is "$before"
    is_on_top "$WIN" || fail "bordered window is not top-most"
done
# Nothing that the window manager does late moves it again.
sleep 1.5
client_rect_is "$before" || fail "the client area moved later: $(client_rect), not $before"
[[ "$(frame_top_left)" == "$frame" ]] || fail "the frame moved: $(frame_top_left), not $frame"
screenshot_clock "compact-round-trips-$DESKTOP"

close_clock
read -r fx fy <<<"$frame"
[[ "$(setting Form1Left2) $(setting Form1Top2)" == "$fx $fy" ]] ||
    fail "stored $(setting Form1Left2),$(setting Form1Top2), not the frame's $fx,$fy"
start_clock
wait_until "the next start at $before" client_rect_is "$before"

pointer_double_click_at 150 47
wait_until "compact mode" is_frameless
wait_until "the compact client area at $before" client_rect_is "$before"
read -r cx cy _ _ <<<"$before"
close_clock
[[ "$(setting Form1Left2) $(setting Form1Top2)" == "$cx $cy" ]] ||
    fail "closed in compact mode: stored $(setting Form1Left2),$(setting Form1Top2), not $cx,$cy"
