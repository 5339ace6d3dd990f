#!/usr/bin/env bash
# Two copies started from one folder each type in their memo and close, in either order. The
# copy closing last keeps the other's memo aside, tells where it went, and nothing is lost.
# A copy closed untouched after another one saved leaves that save in place.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock

# Two copies side by side: FIRST and SECOND, with their processes FIRST_PID and SECOND_PID.
start_two_copies() {
    start_clock
    FIRST=$WIN FIRST_PID=$CLOCK_PID
    xdotool windowmove --sync "$FIRST" 100 100
    start_clock
    SECOND=$WIN SECOND_PID=$CLOCK_PID
    xdotool windowmove --sync "$SECOND" 700 100
}

for order in first-closes-first second-closes-first; do
    rm -f "$SETTINGS" "$MEMO" "$APP_DIR"/pomelk_ユーザーメモ.changed-*.txt
    start_two_copies
    for win in "$FIRST" "$SECOND"; do
        xdotool mousemove --window "$win" 100 150 click 1 key --clearmodifiers ctrl+End \
            type " typed in $win"
    done
    if [[ $order == first-closes-first ]]; then
        WIN=$FIRST CLOCK_PID=$FIRST_PID LAST=$SECOND LAST_PID=$SECOND_PID
    else
        WIN=$SECOND CLOCK_PID=$SECOND_PID LAST=$FIRST LAST_PID=$FIRST_PID
    fi
    closed_first=$WIN
    xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
    wait_until "the first copy has ended" bash -c "! kill -0 $CLOCK_PID 2>/dev/null"

    WIN=$LAST CLOCK_PID=$LAST_PID
    xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
    BOX=$(wait_for_box "where the other copy's memo went")
    wait_until "the notice is above the clock with the focus" is_over_clock_with_focus "$BOX"
    xdotool key --clearmodifiers Return
    wait_until "the second copy has ended" bash -c "! kill -0 $CLOCK_PID 2>/dev/null"

    grep -q "typed in $LAST" "$MEMO" || fail "$order: the memo is not the last copy's"
    grep -q "typed in $closed_first" "$APP_DIR/pomelk_ユーザーメモ.changed-1.txt" ||
        fail "$order: the other copy's memo was not kept aside"
done

# A copy where nothing was typed closes after one that saved: the saved text stays, nothing
# is kept aside and no box opens.
rm -f "$SETTINGS" "$APP_DIR"/pomelk_ユーザーメモ*
printf 'yesterday' >"$MEMO"
start_two_copies
xdotool mousemove --window "$FIRST" 100 150 click 1 key --clearmodifiers ctrl+End type ", today"
WIN=$FIRST CLOCK_PID=$FIRST_PID
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
wait_for_end
WIN=$SECOND CLOCK_PID=$SECOND_PID
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
wait_for_end
[[ "$(tail -c +4 "$MEMO")" == "yesterday, today" ]] ||
    fail "the untouched copy undid the other's save: $(cat -A "$MEMO")"
[[ -z "$(ls "$APP_DIR" | grep changed-)" ]] || fail "a memo was kept aside: $(ls "$APP_DIR")"
echo ok
