#!/usr/bin/env bash
# A memo that another program holds without sharing it (a virus scanner, the search indexer,
# a backup tool) while the clock is closed: the close stores the placement, waits for the
# memo, and saves it once the other program lets it go. $3 is the holding program.
source "$(dirname "$0")/lib.sh"
HOLD_FILE=$3
start_desktop
install_clock
printf 'old memo' >"$MEMO"
start_clock

# The holder keeps the memo, the folder's only .txt file, until its input ends.
mkfifo "$WORK/hold"
"$WINE_RUN" "$HOLD_FILE" "Z:$APP_DIR/*.txt" <"$WORK/hold" >"$WORK/holder.log" 2>&1 &
HOLDER_PID=$!
PIDS+=("$HOLDER_PID")
exec 7>"$WORK/hold"
wait_until "the other program holds the memo" grep -q '^held' "$WORK/holder.log"

# Typed and closed at once: the close, not the save two seconds after typing, meets the hold.
xdotool mousemove --window "$WIN" 100 150 click 1 type "typed while held"
[[ ! -e "$SETTINGS" ]] || fail "the settings were written before the close"
wmctrl -i -c "$WIN"
# The placement is stored first, then the memo is saved, which meets the held file: the clock
# cannot end while the memo is held.
wait_until "the close has stored the placement" grep -qs '^Form1Left2=' "$SETTINGS"
kill -0 "$CLOCK_PID" 2>/dev/null || fail "the clock ended while its memo was held"
grep -q '^held' "$WORK/holder.log" && ! grep -q released "$WORK/holder.log" ||
    fail "the memo was let go before the close met it"
[[ "$(cat "$MEMO")" == "old memo" ]] || fail "the held memo was written: $(cat "$MEMO")"

exec 7>&-
wait_for_end
grep -q released "$WORK/holder.log" || fail "the other program did not let go"
grep -q "typed while held" "$MEMO" || fail "the close lost the memo: $(cat "$MEMO")"
! ls -A "$APP_DIR" | grep -q '\.tmp$' || fail "a temporary file was left: $(ls -A "$APP_DIR")"
