#!/usr/bin/env bash
# Run as a native Wayland client, where it can neither place its window nor learn where it is,
# the clock says so once in the log, keeps working, and leaves the stored place as it was when
# it stores the rest (a logout's SIGTERM, which stores what a close stores).
source "$(dirname "$0")/lib.sh"
start_wayland_desktop
install_clock
printf '\xef\xbb\xbf[System]\r\nForm1Top2=150\r\nForm1Left2=200\r\nForm1ClientWidth2=320\r\nForm1ClientHeight2=340\r\n' >"$SETTINGS"

QT_QPA_PLATFORM=wayland "$APP_DIR/pomelk" >"$WORK/native.log" 2>&1 &
CLOCK_PID=$!
PIDS+=("$CLOCK_PID")
wait_for_file_text "the clock's word on placing" "$WORK/native.log" 'pomelk: .*Wayland'
# The first tick comes five seconds after start: the clock counts on.
sleep 6
kill -0 "$CLOCK_PID" 2>/dev/null || fail "the clock ended: $(cat "$WORK/native.log")"
kill -TERM "$CLOCK_PID"
wait_until "the clock has ended" bash -c "! kill -0 $CLOCK_PID 2>/dev/null"

[[ "$(setting Form1Left2) $(setting Form1Top2)" == "200 150" ]] ||
    fail "the stored place changed: $(cat -A "$SETTINGS")"
[[ "$(setting Form1ClientWidth2) $(setting Form1ClientHeight2)" == "320 340" ]] ||
    fail "the stored size changed: $(cat -A "$SETTINGS")"
[[ $(grep -c 'pomelk: .*Wayland' "$WORK/native.log") == 1 ]] ||
    fail "the log does not say it once: $(cat "$WORK/native.log")"
cat "$WORK/native.log"
