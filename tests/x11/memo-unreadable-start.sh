#!/usr/bin/env bash
# A memo that cannot be read at start-up costs the memo, never the clock: the game time and
# the stored alarm show as with a readable memo, after the error box of a memo that cannot be
# decoded, and without a box for one that another program holds, which appears once it is let
# go. Closed without typing, the clock leaves such a memo file as it was. The real clock stands
# still (libfaketime), so every start shows the same times.
source "$(dirname "$0")/lib.sh"
start_desktop
install_clock

libfaketime=$(find /usr/lib -name libfaketime.so.1 -print -quit)
[[ -n "$libfaketime" ]] || fail "libfaketime is not installed"
CLOCK_ENV=(LD_PRELOAD="$libfaketime" FAKETIME="2026-12-17 12:00:00" DONT_FAKE_MONOTONIC=1)
SETTINGS_TEXT=$'\xef\xbb\xbf[System]\r\ni_cb_A1=1\r\ni_cb_A2=7\r\ni_cb_A3=30\r\nbl_ch_Alarm=-1\r\n'

# Both times as the screen shows them: the alarm whole, the game time up to its hour, as the
# timer counts its minutes on from the start and a slower start may show a minute more.
grab_times() {
    read -r x y _ _ <<<"$(client_rect)"
    import -window root -crop "68x24+$((x + 4))+$((y + 3))" "$WORK/game.png"
    import -window root -crop "104x24+$((x + 124))+$((y + 3))" "$WORK/alarm.png"
    convert "$WORK/game.png" "$WORK/alarm.png" +append "$WORK/$1.png"
}

# Starts the clock, answers the error box that start-up shows (when $2 is "box"), and grabs
# the times.
start_clock_at() {
    env "${CLOCK_ENV[@]}" QT_QPA_PLATFORM=xcb "$APP_DIR/pomelk" >>"$WORK/pomelk.log" 2>&1 &
    CLOCK_PID=$!
    PIDS+=("$CLOCK_PID")
    [[ $2 != box ]] || dismiss "$(wait_for_box "the error box of start-up")"
    WIN=$(wait_for_window "the clock's window" --pid "$CLOCK_PID" --name '^Pomelk ver\.1\.10$')
    wait_until "the window is mapped" is_viewable "$WIN"
    grab_times "$1"
    screenshot "memo-unreadable-start-$1"
}

no_box_open() {
    [[ -z "$(xdotool search --all --onlyvisible --pid "$CLOCK_PID" --name '^Pomelk$' 2>/dev/null)" ]]
}

same_times() {
    [[ "$(compare -metric AE "$WORK/readable.png" "$WORK/$1.png" null: 2>&1)" == 0 ]]
}

printf '%s' "$SETTINGS_TEXT" >"$SETTINGS"
printf 'readable' >"$MEMO"
start_clock
grab_times readable
close_clock

# case: what keeps the memo from being read
for case in shift-jis locked; do
    printf '%s' "$SETTINGS_TEXT" >"$SETTINGS"
    rm -f "$APP_DIR"/pomelk_ユーザーメモ*
    HOLDER=""
    case $case in
    shift-jis) printf '\x83\x81\x83\x82\r\n' >"$MEMO" ;; # メモ, as an older editor saved it
    locked)
        # As the clock saves it, so that a close that saves it writes the same bytes.
        printf '\xef\xbb\xbfheld' >"$MEMO"
        # Another program holds the memo locked for writing while the clock starts.
        flock --exclusive "$MEMO" sleep 60 &
        HOLDER=$!
        PIDS+=("$HOLDER")
        wait_until "the memo is locked" bash -c "! flock --shared --nonblock '$MEMO' true"
        ;;
    esac
    before=$(od -An -tx1 "$MEMO")
    if [[ $case == locked ]]; then
        start_clock_at "$case" no-box
        no_box_open || fail "locked: a box opened for a memo that is only held"
        grab_memo empty-memo
        pkill -P "$HOLDER" || true
        # Read again every two seconds: it appears once it is let go.
        for _ in $(seq 100); do memo_differs_from empty-memo && break; sleep 0.1; done
        memo_differs_from empty-memo || fail "locked: the memo did not appear once it was let go"
        screenshot "memo-unreadable-start-locked-appeared"
    else
        start_clock_at "$case" box
    fi
    same_times "$case" || fail "$case: the times differ from those shown with a readable memo"
    # Nothing was typed: the close ends the clock at once and leaves the file as it was.
    wmctrl -i -c "$WIN"
    wait_for_end
    [[ "$(od -An -tx1 "$MEMO")" == "$before" ]] || fail "$case: the memo file changed at the close"
    [[ -z "$(ls "$APP_DIR" | grep -F '.unread-')" ]] || fail "$case: the memo was moved aside"
done

# A settings file that cannot be read still stops start-up at its first step: the times keep
# their design text, which shows that the comparison above can fail. The memo, never loaded,
# is left as it is by the closes, the first of which fails at the settings.
printf '\xff\xfe[\0S\0]\0' >"$SETTINGS"
printf 'readable' >"$MEMO"
start_clock_at unreadable-settings box
! same_times unreadable-settings || fail "the design text compared equal to the stored times"
wmctrl -i -c "$WIN"
dismiss "$(wait_for_box "the failed close")"
wmctrl -i -c "$WIN"
dismiss "$(wait_for_box "the second failed close, which ends the clock")"
wait_for_end
[[ "$(cat "$MEMO")" == readable ]] || fail "unreadable settings: the memo file changed"
[[ -z "$(ls "$APP_DIR" | grep -F '.unread-')" ]] || fail "unreadable settings: the memo was moved aside"

# So does a settings file of gigabytes (sparse here), which is never read into memory: the box
# names the file, the clock stays small, and the file is left as it was.
rm -f "$SETTINGS"
truncate -s 3G "$SETTINGS"
: >"$WORK/pomelk.log"
start_clock_at huge-settings box
grep -qF "ファイル $SETTINGS は開けません。 ファイルが大きすぎます" "$WORK/pomelk.log" ||
    fail "huge settings: the box did not name the file: $(cat "$WORK/pomelk.log")"
peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$CLOCK_PID/status")
((peak < 300 * 1024)) || fail "huge settings: the clock took $peak KiB"
wmctrl -i -c "$WIN"
dismiss "$(wait_for_box "the failed close")"
wmctrl -i -c "$WIN"
dismiss "$(wait_for_box "the second failed close, which ends the clock")"
wait_for_end
[[ $(stat -c %s "$SETTINGS") == $((3 << 30)) && $(stat -c %b "$SETTINGS") == 0 ]] ||
    fail "huge settings: the file changed: $(stat "$SETTINGS")"
echo ok
