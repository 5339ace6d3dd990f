#!/usr/bin/env bash
# The zip unpacked into a folder that refuses writes, as Program Files, a read-only share or
# a folder that Controlled Folder Access guards do: Windows calls such a folder writable when
# asked, so the clock has to try. Here the folder is made immutable (chattr +i), which Wine
# cannot look past and which binds even root. Closed as a taskbar's Close does, the clock
# ends, its files in %APPDATA%\Pomelk and its own folder as it was.
# Needs root and a file system that takes the attribute; skipped (status 77) without them.
source "$(dirname "$0")/lib.sh"
install_clock
if ! chattr +i "$APP_DIR" 2>"$WORK/chattr.log"; then
    echo "skipped: the folder cannot be made immutable: $(cat "$WORK/chattr.log")"
    exit 77
fi
trap 'chattr -i "$APP_DIR"; WINEPREFIX="$WINE_PREFIX" /usr/lib/wine/wineserver -k 2>/dev/null; cleanup' EXIT
! touch "$APP_DIR/written" 2>/dev/null || fail "the folder can still be written"
before=$(ls -A "$APP_DIR")

start_desktop
data="$WINE_PREFIX/drive_c/users/$(id -un)/AppData/Roaming/Pomelk"
SETTINGS="$data/Pomelk_ユーザー設定.ini"
MEMO="$data/Pomelk_ユーザーメモ.txt"
start_clock
close_clock
wait "$CLOCK_PID" || fail "the clock ended with status $?: $(cat "$WORK/pomelk.log")"

[[ -f "$SETTINGS" && -f "$MEMO" ]] ||
    fail "no files in %APPDATA%\\Pomelk: $(find "$WINE_PREFIX/drive_c/users" -name 'Pomelk_*')"
[[ "$(ls -A "$APP_DIR")" == "$before" ]] || fail "the program's folder changed: $(ls -A "$APP_DIR")"
echo ok
