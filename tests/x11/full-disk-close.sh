#!/usr/bin/env bash
# A close that cannot store everything traps nobody. The first such close shows the error and
# leaves the window open; the memo's text is safe by then, in its file or, where the memo file
# cannot take it (a full disk), in a recovery file in the user's data folder; the next close
# that fails again ends the clock. Where no folder takes the text (the data folder and the
# temporary folder on the same full disk), the first close keeps the window with the text in it,
# and the next one asks whether to end without saving the memo: "No", the default, keeps the
# window, "Yes" ends the clock. A recovery file in the temporary folder is the user's alone and
# is made new: a link that another user planted at its name is passed over, never followed. The
# full disk needs root (a tmpfs is mounted).
source "$(dirname "$0")/lib.sh"
start_desktop
DATA="$WORK/data"
CLOCK_ENV=(XDG_DATA_HOME="$DATA")

# Closes as a taskbar's Close does and answers the boxes that the failed close opens.
close_past_boxes() {
    wmctrl -i -c "$WIN"
    for n in $(seq "$1"); do
        dismiss "$(wait_for_box "error box $n of the close")"
    done
}

# Starts the clock with a memo "before" and types after it.
start_and_type() {
    printf 'before' >"$MEMO"
    printf '\xef\xbb\xbf[System]\r\n' >"$SETTINGS"
    start_clock
    type_into_memo " typed before closing"
}

# case: what keeps the close from storing, and how many error boxes it shows
for case in full-disk:2 read-only-settings:1; do
    boxes=${case#*:} case=${case%:*}
    case $case in
    full-disk)
        mount_small_disk || { echo "full-disk: skipped, mounting a tmpfs needs root"; continue; } ;;
    read-only-settings) install_clock ;;
    esac
    rm -rf "$DATA"
    start_and_type
    case $case in
    full-disk) fill_disk ;;
    read-only-settings) chmod a-w "$SETTINGS" ;;
    esac

    close_past_boxes "$boxes"
    sleep 1
    is_viewable "$WIN" || fail "$case: the first failed close ended the clock"
    close_past_boxes "$boxes"
    wait_for_end
    wait "$CLOCK_PID" || fail "$case: the clock ended with status $?"

    recovered=("$DATA"/pomelk/pomelk_ユーザーメモ.recovered-*.txt)
    case $case in
    full-disk)
        [[ ${#recovered[@]} == 1 && -f ${recovered[0]} ]] ||
            fail "$case: recovery files: $(ls -la "$DATA/pomelk" 2>&1)"
        grep -q "before typed before closing" "${recovered[0]}" ||
            fail "$case: the recovery file lacks the text: $(cat -A "${recovered[0]}")"
        [[ "$(cat "$MEMO")" == before ]] || fail "$case: the memo file changed: $(cat -A "$MEMO")"
        free_disk
        umount "$DISK"
        ;;
    read-only-settings)
        [[ ! -e ${recovered[0]} ]] || fail "$case: a recovery file was written: ${recovered[*]}"
        grep -q "before typed before closing" "$MEMO" ||
            fail "$case: the memo was not saved: $(cat -A "$MEMO")"
        ;;
    esac
done

# Nowhere to put the text: the user's data folder and the temporary folder on the full disk too.
if mount_small_disk; then
    mkdir -p "$DISK/tmp"
    CLOCK_ENV=(XDG_DATA_HOME="$DISK/data" TMPDIR="$DISK/tmp")
    start_and_type
    fill_disk
    question="保存せずに終了しますか"

    close_past_boxes 2
    sleep 1
    is_viewable "$WIN" || fail "nowhere: the first failed close ended the clock"
    ! grep -q "$question" "$WORK/pomelk.log" || fail "nowhere: the first close asked already"
    # The settings' box, then the question, answered with its default.
    close_past_boxes 1
    dismiss "$(wait_for_box "the question whether to end without the memo")"
    grep -q "$question" "$WORK/pomelk.log" || fail "nowhere: the second close asked nothing"
    sleep 1
    is_viewable "$WIN" || fail "nowhere: \"No\" ended the clock"
    close_past_boxes 1
    wait_for_box "the question again" >/dev/null
    xdotool key --clearmodifiers alt+y
    wait_for_end
    wait "$CLOCK_PID" || fail "nowhere: the clock ended with status $?"
    [[ "$(cat "$MEMO")" == before ]] || fail "nowhere: the memo file changed: $(cat -A "$MEMO")"
    free_disk
    umount "$DISK"
else
    echo "nowhere: skipped, mounting a tmpfs needs root"
fi

# The temporary folder takes the text, but every name the recovery file could have in the next
# two minutes is a link into a file that is not there.
if mount_small_disk; then
    PLANTED="$WORK/planted"
    mkdir -p "$PLANTED/tmp"
    CLOCK_ENV=(XDG_DATA_HOME="$DISK/data" TMPDIR="$PLANTED/tmp")
    now=$(date +%s)
    for s in $(seq 0 120); do
        stamp=$(date -d "@$((now + s))" +%Y%m%d-%H%M%S)
        ln -s "$PLANTED/target-$s" "$PLANTED/tmp/pomelk_ユーザーメモ.recovered-$stamp.txt"
    done
    start_and_type
    fill_disk
    close_past_boxes 2
    close_past_boxes 2
    wait_for_end
    wait "$CLOCK_PID" || fail "planted: the clock ended with status $?"
    ! compgen -G "$PLANTED/target-*" >/dev/null ||
        fail "planted: a planted link was followed: $(ls "$PLANTED")"
    recovered=()
    for f in "$PLANTED"/tmp/*; do
        [[ -L $f || -d $f ]] || recovered+=("$f")
    done
    [[ ${#recovered[@]} == 1 ]] || fail "planted: recovery files: $(ls -la "$PLANTED/tmp")"
    grep -q "before typed before closing" "${recovered[0]}" ||
        fail "planted: the recovery file lacks the text: $(cat -A "${recovered[0]}")"
    [[ $(stat -c %a "${recovered[0]}") == 600 ]] ||
        fail "planted: the recovery file is not the user's alone: $(stat -c %a "${recovered[0]}")"
    free_disk
    umount "$DISK"
else
    echo "planted: skipped, mounting a tmpfs needs root"
fi
echo ok
