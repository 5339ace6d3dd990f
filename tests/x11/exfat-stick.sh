#!/usr/bin/env bash
# A portable copy on a USB stick: the program's folder on an exFAT file system (an image on a
# loop device, mounted with the FUSE driver, as many desktops mount a stick), with a memo in
# Shift-JIS beside the program. exFAT has no hard links: the clock keeps the unreadable memo
# aside by a copy, saves what is typed and closes.
# Needs root, /dev/fuse, a loop device and the exFAT tools; skipped (status 77) without them.
skip() {
    echo "skipped: $*"
    exit 77
}
[[ $(id -u) == 0 ]] || skip "attaching a loop device and mounting need root"
[[ -c /dev/fuse ]] || skip "no /dev/fuse to mount the FUSE exFAT driver with"
export PATH=$PATH:/usr/sbin:/sbin
for tool in mkfs.exfat mount.exfat-fuse losetup; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
source "$(dirname "$0")/lib.sh"

STICK=$(mktemp -d)
LOOP=""
# After cleanup has ended the clock, so that nothing keeps the file system busy.
release_stick() {
    if mountpoint -q "$STICK/mnt"; then
        umount "$STICK/mnt" || umount --lazy "$STICK/mnt"
    fi
    [[ -z "$LOOP" ]] || losetup --detach "$LOOP" 2>/dev/null || true
    rm -rf "$STICK"
}
trap 'cleanup; release_stick' EXIT

truncate -s 32M "$STICK/stick.img"
mkfs.exfat "$STICK/stick.img" >"$WORK/mkfs.log" 2>&1 || fail "mkfs.exfat: $(cat "$WORK/mkfs.log")"
LOOP=$(losetup --find --show "$STICK/stick.img" 2>"$WORK/losetup.log") ||
    skip "no loop device: $(cat "$WORK/losetup.log")"
mkdir "$STICK/mnt"
mount.exfat-fuse "$LOOP" "$STICK/mnt" >"$WORK/mount.log" 2>&1 ||
    fail "mount.exfat-fuse: $(cat "$WORK/mount.log")"
[[ "$(stat -f -c %T "$STICK/mnt")" == fuseblk ]] || fail "the stick is not mounted with FUSE"

APP_DIR=$STICK/mnt/Pomelk
mkdir "$APP_DIR"
cp "$POMELK_EXE" "$APP_DIR/pomelk"
cp "$(dirname "$POMELK_EXE")/AlarmSound.mp3" "$APP_DIR/" 2>/dev/null || true
MEMO="$APP_DIR/pomelk_ユーザーメモ.txt"
KEPT="$APP_DIR/pomelk_ユーザーメモ.unread-1.txt"
printf '\x83\x81\x83\x82\r\n' >"$MEMO"
# No hard links here: the clock has to copy.
! ln "$MEMO" "$STICK/mnt/link" 2>/dev/null || fail "the stick takes hard links"

start_desktop
QT_QPA_PLATFORM=xcb "$APP_DIR/pomelk" >>"$WORK/pomelk.log" 2>&1 &
CLOCK_PID=$!
PIDS+=("$CLOCK_PID")
BOX=$(wait_for_box "the memo's load error")
dismiss "$BOX"
WIN=$(wait_for_window "the clock's window" --pid "$CLOCK_PID" --name '^Pomelk ver\.1\.10$')
wait_until "the window is mapped" is_viewable "$WIN"

# The save that follows typing keeps the unread memo aside and says so.
xdotool mousemove --window "$WIN" 100 150 click 1 type "typed on the stick"
BOX=$(wait_for_box "the notice of the unread memo")
dismiss "$BOX"
[[ -f "$KEPT" ]] || fail "the unread memo was not kept: $(ls -la "$APP_DIR")"

# The close saves again over the clock's own file: the driver's new time stamps are no
# change, so no box, and the clock ends.
xdotool mousemove --window "$WIN" 100 150 click 1 key --clearmodifiers ctrl+End type ", closing"
xdotool windowactivate --sync "$WIN" key --clearmodifiers alt+F4
wait_for_end
wait "$CLOCK_PID" || fail "the clock ended with status $?: $(cat "$WORK/pomelk.log")"

[[ "$(od -An -tx1 "$KEPT" | tr -d ' \n')" == 838183820d0a ]] ||
    fail "the kept memo is not the original: $(od -An -tx1 "$KEPT")"
grep -q "typed on the stick, closing" "$MEMO" || fail "the typed memo was not saved: $(cat -A "$MEMO")"
[[ "$(head -c3 "$MEMO" | od -An -tx1 | tr -d ' ')" == efbbbf ]] || fail "the memo is not UTF-8"
[[ -f "$APP_DIR/pomelk_ユーザー設定.ini" ]] || fail "the placement was not stored"
left=$(ls -A "$APP_DIR")
[[ "$left" == $'AlarmSound.mp3\npomelk\npomelk_ユーザーメモ.txt\npomelk_ユーザーメモ.unread-1.txt\npomelk_ユーザー設定.ini' ]] ||
    [[ "$left" == $'pomelk\npomelk_ユーザーメモ.txt\npomelk_ユーザーメモ.unread-1.txt\npomelk_ユーザー設定.ini' ]] ||
    fail "files on the stick: $left"
# Only the load's error, which the box showed.
! grep '^pomelk:' "$WORK/pomelk.log" | grep -qv 'Unicode 文字のマッピング' ||
    fail "failures logged: $(cat "$WORK/pomelk.log")"
echo ok
