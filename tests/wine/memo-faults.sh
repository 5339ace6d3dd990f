#!/usr/bin/env bash
# The memo of Pomelk.exe against the faults that Wine shows as Windows does, each at four
# moments, as a table: another program holds the memo without sharing it (a virus scanner, a
# backup tool); the folder is remounted read-only.
#  - start: the fault is there as the clock starts and passes a moment after the window
#    shows; nothing is typed. The memo appears, and the close leaves the file as it was.
#  - typing: the fault comes while the user types and passes again; the close comes after.
#  - close: the fault is there at the close.
#  - end: the fault is there as Windows ends the session (`wineboot --end-session`).
# While the background save meets the fault, the GUI thread is never found in a pause. After
# typing, the typed text is on disk at the end: in the memo, or in the recovery file that a
# box or the log named. In every cell the user ends the clock. The read-only folder needs root
# and is skipped without it (status 77 when nothing else ran). $3 is the holding program;
# FAULTS may name some of the faults alone.
source "$(dirname "$0")/lib.sh"
HOLD_FILE=$3
start_desktop
USER_FILES="$WINE_PREFIX/drive_c/users/$(id -un)"
DATA="$USER_FILES/AppData/Roaming/Pomelk"
SAVED=$'\xef\xbb\xbfsaved\r\nmemo'

# A program folder outside the scratch folder, which cleanup removes while it may still be
# mounted; unmounted after cleanup has ended the clock.
FOLDER=$(mktemp -d)
release_folder() {
    if mountpoint -q "$FOLDER/app"; then
        umount "$FOLDER/app" || umount --lazy "$FOLDER/app"
    fi
    rm -rf "$FOLDER"
}
trap 'WINEPREFIX="$WINE_PREFIX" /usr/lib/wine/wineserver -k 2>/dev/null; cleanup; release_folder' EXIT

# Puts the clock in a fresh folder for the fault and writes the memo as the clock saves it.
# False when the fault cannot be brought about here.
prepare() {
    rm -rf "$DATA" "$WORK/app"
    case $1 in
    held) install_clock ;;
    read-only)
        [[ $(id -u) == 0 ]] || return 1
        release_folder
        mkdir -p "$FOLDER/app"
        APP_DIR="$FOLDER/app"
        cp "$POMELK_EXE" "$APP_DIR/Pomelk.exe"
        cp "$(dirname "$POMELK_EXE")/AlarmSound.mp3" "$APP_DIR/"
        SETTINGS="$APP_DIR/Pomelk_ユーザー設定.ini"
        MEMO="$APP_DIR/Pomelk_ユーザーメモ.txt"
        mount --bind "$APP_DIR" "$APP_DIR" 2>/dev/null || return 1
        ;;
    esac
    printf '%s' "$SAVED" >"$MEMO"
}

# Brings the fault about, and takes it away again.
fault_on() {
    case $1 in
    held)
        # The holder keeps the memo, the folder's only .txt file, until its input ends.
        rm -f "$WORK/hold" "$WORK/holder.log"
        mkfifo "$WORK/hold"
        "$WINE_RUN" "$HOLD_FILE" "Z:$APP_DIR/*.txt" <"$WORK/hold" >"$WORK/holder.log" 2>&1 &
        HOLDER=$!
        # The pipe's writer is a process of its own, so that no program started meanwhile
        # (the clock, wineboot) inherits it and keeps the holder's input open.
        sleep 600 >"$WORK/hold" &
        WRITER=$!
        PIDS+=("$HOLDER" "$WRITER")
        wait_until "the other program holds the memo" grep -q '^held' "$WORK/holder.log"
        ;;
    read-only) mount -o remount,bind,ro "$APP_DIR" ;;
    esac
}
fault_off() {
    case $1 in
    held)
        # Windows' end of session may have ended the holder already.
        kill "$WRITER"
        wait_until "the other program lets go" bash -c "! kill -0 $HOLDER 2>/dev/null"
        ;;
    read-only) mount -o remount,bind,rw "$APP_DIR" ;;
    esac
}

finish() {
    case $1 in
    read-only) umount "$APP_DIR" ;;
    esac
}

# Windows asks each program's windows whether the session may end, then tells them it ends.
end_session() {
    WINEDEBUG=-all "$WINE_RUN" wineboot --end-session >>"$WORK/wineboot.log" 2>&1 &
    PIDS+=($!)
    wait_for_end
}

# Samples the GUI thread (the process's first, which Wine makes the program's main thread) the
# given number of times, 20 ms apart: false when it is ever found in a pause. Wine's Sleep
# waits in pselect6 (or select) with no descriptors (system call 270 or 23, first argument 0);
# the event loop waits in a read from the Wine server instead.
gui_thread_never_sleeps() {
    for _ in $(seq "$1"); do
        [[ ! "$(cat "/proc/$CLOCK_PID/task/$CLOCK_PID/syscall" 2>/dev/null)" =~ ^(270|23)\ 0x0\  ]] ||
            return 1
        sleep 0.02
    done
}

# The typed text is on disk: in the memo or in a recovery file, in the program's folder, the
# user's data folder or the temporary folder.
text_on_disk() {
    grep -rqF --exclude='*.exe' "$1" "$APP_DIR" "$USER_FILES" 2>/dev/null
}

# A blank memo area to compare with: the memo of a clock whose memo file is empty.
install_clock
printf '' >"$MEMO"
start_clock
grab_memo blank
close_clock

ran=0
for fault in ${FAULTS:-held read-only}; do
    for moment in start typing close end; do
        cell="$fault at $moment"
        prepare "$fault" || { echo "$cell: skipped, it needs root"; continue; }
        ran=$((ran + 1))
        typed=" typed, $fault at $moment"
        case $moment in
        start)
            fault_on "$fault"
            start_clock
            sleep 1
            fault_off "$fault"
            for _ in $(seq 100); do memo_differs_from blank && break; sleep 0.1; done
            memo_differs_from blank || fail "$cell: the memo did not appear"
            [[ -z "$(boxes_of_clock)" ]] || fail "$cell: a box opened"
            close_until_ended
            [[ "$(cat "$MEMO")" == "$SAVED" ]] || fail "$cell: the memo changed: $(cat -A "$MEMO")"
            [[ -z "$(ls "$APP_DIR" | grep -F -e '.unread-' -e '.changed-')" ]] ||
                fail "$cell: the memo was moved aside: $(ls "$APP_DIR")"
            ;;
        typing)
            start_clock
            fault_on "$fault"
            type_into_memo "$typed"
            # The background save meets the fault meanwhile.
            gui_thread_never_sleeps 150 || fail "$cell: the GUI thread waited for the file"
            fault_off "$fault"
            for _ in $(seq 80); do grep -qF "$typed" "$MEMO" 2>/dev/null && break; sleep 0.1; done
            grep -qF "$typed" "$MEMO" || fail "$cell: the text did not reach the memo"
            dismiss_boxes
            close_until_ended
            ;;
        close | end)
            start_clock
            type_into_memo "$typed"
            # Less than the two seconds after which the background save writes it: the close
            # or the session's end alone can save the text.
            sleep 0.5
            fault_on "$fault"
            if [[ $moment == close ]]; then close_until_ended; else end_session; fi
            fault_off "$fault"
            # The clock ended while the fault lasted: the text went elsewhere.
            [[ "$(cat "$MEMO")" == "$SAVED" ]] || fail "$cell: the fault did not hold the memo"
            ;;
        esac
        [[ $moment == start ]] || text_on_disk "$typed" || fail "$cell: the typed text is lost"
        finish "$fault"
        echo "$cell: ok"
    done
done
((ran > 0)) || exit 77
echo ok
