#!/usr/bin/env bash
# A close that cannot store everything traps nobody. The first such close shows the error and
# leaves the window open; the memo's text is safe by then, in its file or, where the memo file
# cannot take it (a full disk), in a recovery file in the user's data folder; the next close
# that fails again ends the clock. The full disk needs root (a tmpfs is mounted).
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

# case: what keeps the close from storing, and how many error boxes it shows
for case in full-disk:2 read-only-settings:1; do
    boxes=${case#*:} case=${case%:*}
    case $case in
    full-disk)
        mount_small_disk || { echo "full-disk: skipped, mounting a tmpfs needs root"; continue; } ;;
    read-only-settings) install_clock ;;
    esac
    rm -rf "$DATA"
    printf 'before' >"$MEMO"
    printf '\xef\xbb\xbf[System]\r\n' >"$SETTINGS"
    start_clock
    xdotool mousemove --window "$WIN" 100 150 click 1 key --clearmodifiers ctrl+End \
        type " typed before closing"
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
echo ok
