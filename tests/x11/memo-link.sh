#!/usr/bin/env bash
# A memo file that is a link, as into a synchronised folder. While the folder it names is
# there, the typed text is saved through the link at the close and the link stays. While it
# is not (the sync folder is not mounted), the save fails as any other does: the clock keeps
# answering, the first close puts the text into a private recovery file in the user's data
# folder, and the second close ends the clock. So does a link that another user planted in a
# folder every user may write to. A memo with a second name (a hard link in a backup folder)
# keeps both, and a relative link in a data folder that is itself reached through a link
# leads where the system says it does.
source "$(dirname "$0")/lib.sh"
start_desktop
DATA="$WORK/data"

# Closes as a taskbar's Close does and answers the box that the failed close opens.
close_past_box() {
    wmctrl -i -c "$WIN"
    dismiss "$(wait_for_box "the box of the close")"
}

cases=(folder-there folder-missing hard-link relative-link)
# Only root can give a link to another user.
[[ $(id -u) == 0 ]] && cases+=(planted-link)
for case in "${cases[@]}"; do
    install_clock
    rm -rf "$DATA" "$WORK/sync" "$WORK/home" "$WORK/disk2"
    rm -f "$MEMO" "$SETTINGS" "$WORK/precious.txt" "$APP_DIR/installed-copy"
    CLOCK_ENV=(XDG_DATA_HOME="$DATA")
    case $case in
    folder-there)
        mkdir -p "$WORK/sync"
        ln -s "$WORK/sync/memo.txt" "$MEMO"
        ;;
    folder-missing) ln -s "$WORK/sync/memo.txt" "$MEMO" ;;
    hard-link)
        mkdir -p "$WORK/sync"
        printf 'old' >"$MEMO"
        ln "$MEMO" "$WORK/sync/memo.txt"
        ;;
    relative-link)
        # An installed copy keeps its files in ~/.local/share, here a link to another disk.
        touch "$APP_DIR/installed-copy"
        mkdir -p "$WORK/home/.local" "$WORK/home/notes" "$WORK/disk2/share/pomelk" \
            "$WORK/disk2/notes"
        ln -s ../../disk2/share "$WORK/home/.local/share"
        printf 'old' >"$WORK/disk2/notes/memo.txt"
        ln -s ../../notes/memo.txt "$WORK/disk2/share/pomelk/pomelk_ユーザーメモ.txt"
        CLOCK_ENV=(XDG_DATA_HOME="$WORK/home/.local/share")
        ;;
    planted-link)
        printf 'precious' >"$WORK/precious.txt"
        chmod 1777 "$APP_DIR"
        ln -s "$WORK/precious.txt" "$MEMO"
        chown -h nobody "$MEMO"
        ;;
    esac
    start_clock
    xdotool mousemove --window "$WIN" 100 150 click 1 key --clearmodifiers ctrl+a \
        type "typed through a link"
    case $case in
    folder-there)
        close_clock
        grep -q "typed through a link" "$WORK/sync/memo.txt" ||
            fail "$case: the text is not in the linked file: $(ls -la "$WORK/sync")"
        ;;
    hard-link)
        close_clock
        for name in "$MEMO" "$WORK/sync/memo.txt"; do
            grep -q "typed through a link" "$name" || fail "$case: $name lacks the text"
        done
        [[ $(stat -c %h "$MEMO") == 2 ]] || fail "$case: the memo lost its second name"
        continue
        ;;
    relative-link)
        close_clock
        grep -q "typed through a link" "$WORK/disk2/notes/memo.txt" ||
            fail "$case: the text is not where the link leads: $(ls -laR "$WORK/disk2")"
        [[ -z $(ls -A "$WORK/home/notes") && ! -e "$WORK/home/.local/notes" ]] ||
            fail "$case: the text went elsewhere: $(ls -laR "$WORK/home")"
        [[ -z $(ls "$WORK/disk2/share/pomelk" | grep -v '^pomelk_ユーザー') ]] ||
            fail "$case: a file was set aside: $(ls -la "$WORK/disk2/share/pomelk")"
        [[ -L "$WORK/disk2/share/pomelk/pomelk_ユーザーメモ.txt" ]] ||
            fail "$case: the link was replaced"
        continue
        ;;
    folder-missing | planted-link)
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
        [[ $(cat "$WORK/precious.txt" 2>/dev/null || echo precious) == precious ]] ||
            fail "$case: the file the planted link names was written"
        ;;
    esac
    [[ -L "$MEMO" ]] || fail "$case: the link was replaced"
done
echo ok
