#!/usr/bin/env bash
# What a Windows user downloads: the zip holds the portable folder, and the installer, run
# silently, puts the program under Program Files with a Start-menu entry and an uninstall
# entry; the installed copy keeps the user's files in %APPDATA%\Pomelk and its own folder as
# installed; the uninstaller removes the program and leaves the user's files.
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
start_desktop

mapfile -t made < <("$here/../../tools/windows/pack.sh" "$POMELK_EXE" "$WORK/dist")
portable=${made[0]} zip=${made[1]} setup=${made[2]}
[[ "$(unzip -Z1 "$zip" | sort | tr '\n' ' ')" == "$(basename "$portable")/ $(basename "$portable")/AlarmSound.mp3 $(basename "$portable")/LICENSE.txt $(basename "$portable")/Pomelk.exe $(basename "$portable")/README-en.txt $(basename "$portable")/README-ja.txt " ]] ||
    fail "the zip holds: $(unzip -Z1 "$zip")"

"$WINE_RUN" "$setup" /S >>"$WORK/setup.log" 2>&1 || fail "the installer failed: $(cat "$WORK/setup.log")"
"$WINE_RUN" >/dev/null # the installer's own processes end before its files are looked at
drive_c="$WINE_PREFIX/drive_c"
installed="$drive_c/Program Files/Pomelk"
for file in Pomelk.exe AlarmSound.mp3 LICENSE.txt README-ja.txt README-en.txt installed-copy \
    Uninstall.exe; do
    [[ -f "$installed/$file" ]] || fail "not installed: $file ($(ls "$installed" 2>&1))"
done
[[ -f "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pomelk.lnk" ]] ||
    fail "no Start-menu entry"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pomelk'
has_uninstall_entry() {
    "$WINE_RUN" reg query "$uninstall_key" /v DisplayName >/dev/null 2>&1
}
has_uninstall_entry || fail "no uninstall entry"

# The installed copy, started and closed, keeps the user's files in the user's folder.
APP_DIR=$installed
SETTINGS="$drive_c/users/$(id -un)/AppData/Roaming/Pomelk/Pomelk_ユーザー設定.ini"
MEMO="$drive_c/users/$(id -un)/AppData/Roaming/Pomelk/Pomelk_ユーザーメモ.txt"
before=$(ls "$installed")
start_clock
close_clock
[[ -f "$SETTINGS" && -f "$MEMO" ]] ||
    fail "no files in %APPDATA%\\Pomelk: $(find "$drive_c/users" -name 'Pomelk_*')"
[[ "$(ls "$installed")" == "$before" ]] || fail "the installed copy wrote into its folder"

"$WINE_RUN" "$installed/Uninstall.exe" /S >>"$WORK/setup.log" 2>&1
"$WINE_RUN" >/dev/null
# The uninstaller copies itself away and runs from there; it is done when the folder is gone.
wait_until "the program is uninstalled" bash -c "[[ ! -e '$installed' ]]"
! has_uninstall_entry || fail "the uninstall entry stays"
[[ -f "$MEMO" ]] || fail "the uninstaller removed the user's memo"
