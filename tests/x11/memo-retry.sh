#!/usr/bin/env bash
# A background save that fails is tried again without more typing: with the memo held locked
# by another program, or its disk full, the first try fails and opens a box; once the file can
# be written again the typed text reaches it within twelve seconds, while that box is still
# open, and no second box opens. The box names the memo and the cause. The full disk needs
# root (a tmpfs is mounted).
source "$(dirname "$0")/lib.sh"
start_desktop

boxes_open() {
    xdotool search --all --onlyvisible --pid "$CLOCK_PID" --name '^Pomelk$' 2>/dev/null | wc -l
}

# case: how the save is kept from writing the memo
for case in locked full-disk; do
    case $case in
    locked) install_clock ;;
    full-disk)
        mount_small_disk || { echo "full-disk: skipped, mounting a tmpfs needs root"; continue; } ;;
    esac
    printf 'before' >"$MEMO"
    start_clock
    HOLDER=""
    case $case in
    locked)
        flock --exclusive "$MEMO" sleep 60 &
        HOLDER=$!
        PIDS+=("$HOLDER")
        wait_until "the memo is locked" bash -c "! flock --shared --nonblock '$MEMO' true"
        ;;
    full-disk) fill_disk ;;
    esac
    xdotool mousemove --window "$WIN" 100 150 click 1 key --clearmodifiers ctrl+End \
        type " typed while it failed"
    BOX=$(wait_for_box "the failed background save")
    # The box (whose message goes to the log as well) names the memo and the cause.
    case $case in
    locked) cause="別のプログラムがファイルを使用しています" ;;
    full-disk) cause="ストリームへの書き込みエラー。ファイル \"$MEMO\" に書き込めません。ディスクに空きがありません" ;;
    esac
    grep -F "\"$MEMO\"" "$WORK/pomelk.log" | grep -qF "$cause" ||
        fail "$case: the box does not name the memo and \"$cause\": $(cat "$WORK/pomelk.log")"
    case $case in
    locked) pkill -P "$HOLDER" ;;
    full-disk) free_disk ;;
    esac
    saved=""
    for _ in $(seq 120); do
        grep -q "before typed while it failed" "$MEMO" 2>/dev/null && { saved=yes; break; }
        sleep 0.1
    done
    [[ -n "$saved" ]] || fail "$case: 12 s after the file was free the text had not reached it"
    [[ $(boxes_open) == 1 ]] || fail "$case: $(boxes_open) boxes are open, not one"
    dismiss "$BOX"
    # Nothing is left to save: the close ends the clock at once.
    xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
    wait_for_end
    if [[ $case == full-disk ]]; then
        umount "$DISK"
    fi
done
echo ok
