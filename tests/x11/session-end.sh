#!/usr/bin/env bash
# What is typed survives the session ending without the window being closed: a logout's
# SIGTERM stores the memo and the placement, and even a SIGKILL some seconds after typing
# finds the memo saved. When another program holds the memo as the session ends, the text
# goes to a recovery file in the data folder, and the log names it.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock

start_clock
xdotool windowmove --sync "$WIN" 120 90
type_into_memo " before logout"
kill -TERM "$CLOCK_PID"
wait_for_end
grep -q "before logout" "$MEMO" || fail "SIGTERM lost the memo"
grep -q $'^Form1Left2=' "$SETTINGS" || fail "SIGTERM stored no placement: $(cat -A "$SETTINGS")"

# Started again, the text is there and more is typed; then the process is killed outright.
start_clock
type_into_memo " before the kill"
sleep 6
kill -KILL "$CLOCK_PID"
wait_for_end
grep -q "before logout before the kill" "$MEMO" || fail "the kill lost the memo: $(cat "$MEMO")"

# signal: how the session or the terminal ends the clock while the memo is held
for signal in TERM HUP INT; do
    rm -rf "$WORK/data"
    CLOCK_ENV=(XDG_DATA_HOME="$WORK/data")
    printf 'held' >"$MEMO"
    start_clock
    type_into_memo " typed before $signal"
    # The background save shows that the clock has the text.
    wait_until "the typed text is saved" grep -q "typed before $signal" "$MEMO"
    flock --exclusive "$MEMO" sleep 60 &
    HOLDER=$!
    PIDS+=("$HOLDER")
    wait_until "the memo is locked" bash -c "! flock --shared --nonblock '$MEMO' true"
    kill -"$signal" "$CLOCK_PID"
    wait_for_end
    pkill -P "$HOLDER" || true
    recovered=$(find "$WORK/data" -name 'pomelk_ユーザーメモ.recovered-*.txt' 2>/dev/null)
    [[ $(printf '%s' "$recovered" | grep -c .) == 1 ]] ||
        fail "SIG$signal with the memo held: not one recovery file but '$recovered'"
    grep -q "held typed before $signal" "$recovered" ||
        fail "SIG$signal: the recovery file lacks the text: $(cat "$recovered")"
    grep -qF "$recovered" "$WORK/pomelk.log" || fail "SIG$signal: the log does not name $recovered"
done
echo ok
