#!/usr/bin/env bash
# The memo against four faults, each at four moments, as a table: another program holds the
# memo; the disk is full; the folder is remounted read-only; the memo is a link into a folder
# that is not there (a synchronising tool's folder not mounted).
#  - start: the fault is there as the clock starts and passes a moment after the window
#    shows; nothing is typed. The memo appears, and the close leaves the file as it was.
#  - typing: the fault comes while the user types and passes again; the close comes after.
#  - close: the fault is there at the close.
#  - end: the fault is there as the session ends (SIGTERM).
# While the background save meets the fault, the GUI thread is never found waiting for the
# file. After typing, the typed text is on disk at the end: in the memo, or in the recovery file
# that a box or the log named. In every cell the user ends the clock. The full disk and the
# read-only folder need root and are skipped without it. FAULTS may name some of the faults
# alone.
source "$(dirname "$0")/lib.sh"
start_desktop
DATA="$WORK/data"
CLOCK_ENV=(XDG_DATA_HOME="$DATA")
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
trap 'cleanup; release_folder' EXIT

# Puts the clock in a fresh folder for the fault and writes the memo as the clock saves it.
# False when the fault cannot be brought about here.
prepare() {
    rm -rf "$DATA"
    case $1 in
    held | link) install_clock ;;
    full) mount_small_disk || return 1 ;;
    read-only)
        [[ $(id -u) == 0 ]] || return 1
        release_folder
        mkdir -p "$FOLDER/app"
        APP_DIR="$FOLDER/app"
        cp "$POMELK_EXE" "$APP_DIR/pomelk"
        SETTINGS="$APP_DIR/pomelk_ユーザー設定.ini"
        MEMO="$APP_DIR/pomelk_ユーザーメモ.txt"
        mount --bind "$APP_DIR" "$APP_DIR" 2>/dev/null || return 1
        ;;
    esac
    TARGET=$MEMO
    if [[ $1 == link ]]; then
        # The memo lives in the synchronised folder; the program's folder has a link to it.
        SYNC="$WORK/sync"
        mkdir -p "$SYNC"
        TARGET="$SYNC/memo.txt"
        ln -sf "$TARGET" "$MEMO"
    fi
    printf '%s' "$SAVED" >"$TARGET"
}

# Brings the fault about, and takes it away again.
fault_on() {
    case $1 in
    held)
        flock --exclusive "$MEMO" sleep 120 &
        HOLDER=$!
        PIDS+=("$HOLDER")
        wait_until "the memo is locked" bash -c "! flock --shared --nonblock '$MEMO' true"
        ;;
    full) fill_disk ;;
    read-only) mount -o remount,bind,ro "$APP_DIR" ;;
    link) mv "$SYNC" "$SYNC.away" ;;
    esac
}
fault_off() {
    case $1 in
    held) pkill -P "$HOLDER" || true ;;
    full) free_disk ;;
    read-only) mount -o remount,bind,rw "$APP_DIR" ;;
    link) mv "$SYNC.away" "$SYNC" ;;
    esac
}

finish() {
    case $1 in
    full) umount "$DISK" ;;
    read-only) umount "$APP_DIR" ;;
    esac
}

# Samples the GUI thread (the process's first) the given number of times, 20 ms apart: false
# when it is ever found asleep in a pause, as a wait for a held file makes it; the event loop
# waits in poll instead.
gui_thread_never_sleeps() {
    for _ in $(seq "$1"); do
        [[ "$(cat "/proc/$CLOCK_PID/task/$CLOCK_PID/wchan" 2>/dev/null)" != *nanosleep* ]] ||
            return 1
        sleep 0.02
    done
}

# The typed text is on disk: in the memo (through the link) or in a recovery file.
text_on_disk() {
    grep -rqF "$1" "$TARGET" "$DATA" "${SYNC:-$TARGET}" 2>/dev/null
}

# A blank memo area to compare with: the memo of a clock whose memo file is empty.
install_clock
printf '' >"$MEMO"
start_clock
grab_memo blank
close_clock

for fault in ${FAULTS:-held full read-only link}; do
    for moment in start typing close end; do
        cell="$fault at $moment"
        prepare "$fault" || { echo "$cell: skipped, it needs root"; continue; }
        typed=" typed, $fault at $moment"
        case $moment in
        start)
            fault_on "$fault"
            start_clock
            sleep 1
            fault_off "$fault"
            wait_until "$cell: the memo appears" memo_differs_from blank
            [[ -z "$(boxes_of_clock)" ]] || fail "$cell: a box opened"
            close_until_ended
            [[ "$(cat "$TARGET")" == "$SAVED" ]] || fail "$cell: the memo changed: $(cat -A "$TARGET")"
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
            for _ in $(seq 80); do grep -qF "$typed" "$TARGET" 2>/dev/null && break; sleep 0.1; done
            grep -qF "$typed" "$TARGET" || fail "$cell: the text did not reach the memo"
            dismiss_boxes
            close_until_ended
            ;;
        close)
            start_clock
            type_into_memo "$typed"
            fault_on "$fault"
            close_until_ended
            fault_off "$fault"
            ;;
        end)
            start_clock
            type_into_memo "$typed"
            # Less than the two seconds after which the background save writes it: the
            # session's end alone can save the text.
            sleep 0.5
            fault_on "$fault"
            kill -TERM "$CLOCK_PID"
            wait_for_end
            fault_off "$fault"
            ;;
        esac
        [[ $moment == start ]] || text_on_disk "$typed" || fail "$cell: the typed text is lost"
        finish "$fault"
        echo "$cell: ok"
    done
done
echo ok
