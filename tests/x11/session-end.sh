#!/usr/bin/env bash
# What is typed survives the session ending without the window being closed: a logout's
# SIGTERM stores the memo and the placement, and even a SIGKILL some seconds after typing
# finds the memo saved. When another program holds the memo as the session ends, the text
# goes to a recovery file in the data folder, and the log names it. A memo with nothing new
# for its file is not written at all.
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

# How the session or the terminal ends the clock: one signal, or several sent back to back
# (at a shutdown, and at a logout under systemd-logind, SIGTERM and at once SIGHUP); and
# whether another program holds the memo as they come. A free memo takes the text; a held one
# leaves it to a recovery file.
for case in "TERM held" "HUP held" "INT held" "TERM,HUP held" "TERM,HUP free"; do
    read -r signals memo_is <<<"$case"
    rm -rf "$WORK/data"
    CLOCK_ENV=(XDG_DATA_HOME="$WORK/data")
    if [[ $memo_is == held ]]; then printf 'held' >"$MEMO"; else : >"$MEMO"; fi
    start_clock
    if [[ $memo_is == held ]]; then
        type_into_memo " typed before $signals"
        # The background save shows that the clock has the text.
        wait_until "the typed text is saved" grep -q "typed before $signals" "$MEMO"
        flock --exclusive "$MEMO" sleep 60 &
        HOLDER=$!
        PIDS+=("$HOLDER")
        wait_until "the memo is locked" bash -c "! flock --shared --nonblock '$MEMO' true"
        # More is typed while it is held, so that the session's end has something to save.
        grab_memo held
        type_into_memo " and more"
        wait_until "the text typed while held is shown" memo_differs_from held
    else
        # The signals come before the background save: the memo on the screen shows that the
        # clock has the text. In an empty memo the text cursor stays left of the part of the
        # line looked at.
        grab_memo before-typing
        type_into_memo " typed before $signals"
        wait_until "the typed text is shown" memo_differs_from before-typing
    fi
    for signal in ${signals//,/ }; do kill -"$signal" "$CLOCK_PID"; done
    wait_for_end
    recovered=$(find "$WORK/data" -name 'pomelk_ユーザーメモ.recovered-*.txt' 2>/dev/null || true)
    if [[ $memo_is == free ]]; then
        grep -q " typed before $signals" "$MEMO" ||
            fail "SIG$signals: the memo lacks the text: $(cat "$MEMO")"
        [[ -z $recovered ]] || fail "SIG$signals with the memo free: a recovery file $recovered"
        continue
    fi
    pkill -P "$HOLDER" || true
    [[ $(printf '%s' "$recovered" | grep -c .) == 1 ]] ||
        fail "SIG$signals with the memo held: not one recovery file but '$recovered'"
    grep -q "held typed before $signals and more" "$recovered" ||
        fail "SIG$signals: the recovery file lacks the text: $(cat "$recovered")"
    grep -qF "$recovered" "$WORK/pomelk.log" || fail "SIG$signals: the log does not name $recovered"
done
# A desktop's logout through its session manager: the save it asks for, then its "die". With
# the settings file read-only, a close would show its error box and stay open, holding the
# logout up; the session's end asks nothing, saves the memo and ends.
rm -rf "$WORK/data"
: >"$MEMO"
"$POMELK_TEST_SESSION_MANAGER" >"$WORK/sm.out" 2>&1 &
PIDS+=($!)
SM_PID=$!
wait_until "the session manager listens" grep -q / "$WORK/sm.out"
CLOCK_ENV=(XDG_DATA_HOME="$WORK/data" SESSION_MANAGER="$(head -n 1 "$WORK/sm.out")")
start_clock
wait_until "the clock joins the session" grep -q registered "$WORK/sm.out"
chmod a-w "$SETTINGS"
grab_memo before-logout
type_into_memo " typed before the logout"
wait_until "the typed text is shown" memo_differs_from before-logout
kill -USR1 "$SM_PID"
wait_for_end
chmod u+w "$SETTINGS"
grep -q "saved" "$WORK/sm.out" || fail "the clock did not answer the request to save: $(cat "$WORK/sm.out")"
grep -q " typed before the logout" "$MEMO" || fail "the logout lost the memo: $(cat "$MEMO")"
CLOCK_ENV=(XDG_DATA_HOME="$WORK/data")

# A memo the user made read-only and left untouched has nothing to save: the session's end
# writes no recovery file and reports no error.
rm -rf "$WORK/data"
: >"$WORK/pomelk.log"
printf 'read only' >"$MEMO"
chmod a-w "$MEMO"
start_clock
kill -TERM "$CLOCK_PID"
kill -HUP "$CLOCK_PID"
wait_for_end
chmod u+w "$MEMO"
[[ $(cat "$MEMO") == "read only" ]] || fail "the read-only memo changed: $(cat "$MEMO")"
recovered=$(find "$WORK/data" -name '*.recovered-*' 2>/dev/null || true)
[[ -z $recovered ]] || fail "an untouched read-only memo left a recovery file $recovered"
! grep -q "作成できません" "$WORK/pomelk.log" || fail "the log reports an error: $(cat "$WORK/pomelk.log")"
echo ok
