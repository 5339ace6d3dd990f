#!/usr/bin/env bash
# A memo file that is a symbolic link, as into a synchronised folder. While the folder it
# names is there, the typed text is saved through the link at the close and the link stays.
# While it is not (the sync folder is not mounted), the save fails as any other does: the
# clock keeps answering, the first close puts the text into a private recovery file in the
# user's data folder, and the second close ends the clock.
source "$(dirname "$0")/lib.sh"
start_desktop
DATA="$WORK/data"
CLOCK_ENV=(XDG_DATA_HOME="$DATA")

# Closes as a taskbar's Close does and answers the box that the failed close opens.
close_past_box() {
    wmctrl -i -c "$WIN"
    dismiss "$(wait_for_box "the box of the close")"
}

# case: where the link leads
for case in folder-there folder-missing; do
    install_clock
    rm -rf "$DATA" "$WORK/sync"
    [[ $case == folder-there ]] && mkdir -p "$WORK/sync"
    rm -f "$MEMO" "$SETTINGS"
    ln -s "$WORK/sync/memo.txt" "$MEMO"
    start_clock
    xdotool mousemove --window "$WIN" 100 150 click 1 key --clearmodifiers ctrl+a \
        type "typed through a link"
    case $case in
    folder-there)
        close_clock
        grep -q "typed through a link" "$WORK/sync/memo.txt" ||
            fail "$case: the text is not in the linked file: $(ls -la "$WORK/sync")"
        ;;
    folder-missing)
        # The background save fails and says so; the clock answers all the while.
        dismiss "$(wait_for_box "the failed background save")"
        close_past_box
        sleep 1
        is_viewable "$WIN" || fail "$case: the first failed close ended the clock"
        close_past_box
        wait_for_end
        recovered=("$DATA"/pomelk/pomelk_ユーザーメモ.recovered-*.txt)
        [[ ${#recovered[@]} == 1 && -f ${recovered[0]} ]] ||
            fail "$case: recovery files: $(ls -la "$DATA/pomelk" 2>&1)"
        grep -q "typed through a link" "${recovered[0]}" ||
            fail "$case: the recovery file lacks the text: $(cat -A "${recovered[0]}")"
        [[ $(stat -c %a "${recovered[0]}") == 600 ]] ||
            fail "$case: the recovery file is $(stat -c %a "${recovered[0]}"), not 600"
        [[ ! -e "$WORK/sync" ]] || fail "$case: the missing folder was made"
        ;;
    esac
    [[ -L "$MEMO" ]] || fail "$case: the link was replaced"
done
echo ok
