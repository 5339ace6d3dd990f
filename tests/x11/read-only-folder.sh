#!/usr/bin/env bash
# A portable copy in a folder that refuses writes (mounted read-only, as a read-only share or
# a write-protected stick is): the clock keeps its files in the user's data folder, closes
# when asked and leaves its own folder as it was.
# Needs root to mount; skipped (status 77) without it.
skip() {
    echo "skipped: $*"
    exit 77
}
[[ $(id -u) == 0 ]] || skip "a bind mount needs root"
source "$(dirname "$0")/lib.sh"

# The program's folder lies outside the test's scratch folder, which cleanup removes while
# the folder may still be mounted.
FOLDER=$(mktemp -d)
APP_DIR=$FOLDER/Pomelk
# After cleanup has ended the clock, so that nothing keeps the mount busy.
release_folder() {
    if mountpoint -q "$APP_DIR"; then
        umount "$APP_DIR" || umount --lazy "$APP_DIR"
    fi
    rm -rf "$FOLDER"
}
trap 'cleanup; release_folder' EXIT

mkdir "$APP_DIR"
cp "$POMELK_EXE" "$APP_DIR/pomelk"
cp "$(dirname "$POMELK_EXE")/AlarmSound.mp3" "$APP_DIR/" 2>/dev/null || true
mount --bind "$APP_DIR" "$APP_DIR" 2>"$WORK/mount.log" ||
    skip "no bind mount here: $(cat "$WORK/mount.log")"
mount -o remount,bind,ro "$APP_DIR" 2>"$WORK/mount.log" ||
    fail "the bind mount cannot be made read-only: $(cat "$WORK/mount.log")"
! touch "$APP_DIR/written" 2>/dev/null || fail "root can still write the program's folder"
before=$(ls -A "$APP_DIR")

DATA="$WORK/data/pomelk"
CLOCK_ENV=(XDG_DATA_HOME="$WORK/data")
start_desktop
start_clock
close_clock
wait "$CLOCK_PID" || fail "the clock ended with status $?: $(cat "$WORK/pomelk.log")"

[[ -f "$DATA/pomelk_ユーザー設定.ini" && -f "$DATA/pomelk_ユーザーメモ.txt" ]] ||
    fail "the files are not in the data folder: $(ls -la "$DATA" 2>&1)"
[[ "$(ls -A "$APP_DIR")" == "$before" ]] || fail "the program's folder changed: $(ls -A "$APP_DIR")"
! grep -q '^pomelk:' "$WORK/pomelk.log" || fail "failures logged: $(cat "$WORK/pomelk.log")"
echo ok
