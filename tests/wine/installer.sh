#!/usr/bin/env bash
# What a Windows user downloads: the zip holds the portable folder, and the installer, run
# silently, puts the program for the user who runs it into %LOCALAPPDATA%\Programs\Pomelk,
# asking for no administrator rights, with a Start-menu entry and an uninstall entry of that
# user; the installed copy keeps the user's files in %APPDATA%\Pomelk and its own folder as
# installed; the uninstaller removes the program and leaves the user's files. Both carry the
# third-party notices of what Pomelk.exe links.
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)
start_desktop

mapfile -t made < <("$here/../../tools/windows/pack.sh" "$POMELK_EXE" "$WORK/dist")
portable=${made[0]} zip=${made[1]} setup=${made[2]}
name=$(basename "$portable")
[[ "$(unzip -Z1 "$zip" | sort | tr '\n' ' ')" == "$name/ $name/AlarmSound.mp3 $name/LICENSE.txt $name/Pomelk.exe $name/README-en.txt $name/README-ja.txt $name/THIRD-PARTY-NOTICES.txt " ]] ||
    fail "the zip holds: $(unzip -Z1 "$zip")"

# The notices name each component linked in, with its copyright lines and licence, the
# exact Qt source and how it was built, and carry the GNU licences' texts.
qt_source="qt6-base $(dpkg-query -W -f='${Version}' qt6-base-dev-tools | sed 's/[.+~]/\\&/g')"
notice_lines=(
    "^Pomelk for Windows: third-party notices"
    "^The exact source of this Qt is the Debian source package $qt_source\$"
    "^    configure .*-static .*-qt-freetype -qt-harfbuzz"
    "^Relinking: Pomelk's own source is under the MIT License"
    "^Qt [0-9.]* \(qtbase\): Qt Core, Qt GUI, Qt Widgets"
    "^Copyright: 2016-2022 The Qt Company Ltd\.$"
    "^--- Freetype 2 [0-9.]* ---$"
    "The FreeType Project"
    "^--- HarfBuzz-NG [0-9.]* ---$"
    "^--- PCRE2 [0-9.]* ---$"
    "University of Cambridge"
    "^--- LibPNG [0-9.]* ---$"
    "^--- Data Compression Library \(zlib\) [0-9.]* ---$"
    "Jean-loup Gailly and Mark Adler"
    "^The MinGW-w64 runtime .*: Debian package mingw-w64-x86-64-dev "
    "^The GCC runtime libraries \(libstdc\+\+, libgcc\).*: Debian package gcc-mingw-w64-"
    "GCC RUNTIME LIBRARY EXCEPTION"
    "^Qt's Japanese translation .*: Debian package qt6-translations-l10n "
    "^Debian's copyright file of $qt_source\$"
    "^GNU Lesser General Public License version 3$"
    "^GNU General Public License version 3$"
    "^ *GNU LESSER GENERAL PUBLIC LICENSE$"
    "^ *GNU GENERAL PUBLIC LICENSE$"
)
check_notices() {
    local text
    text=$(tr -d '\r' <"$1")
    for line in "${notice_lines[@]}"; do
        grep -Eq "$line" <<<"$text" || fail "$1 lacks /$line/"
    done
    # What the configure line leaves out has no section.
    ! grep -Eq "^--- (LibJPEG|Vulkan|XCB)" <<<"$text" || fail "$1 names a component not linked"
    [[ "$(grep -c $'\r$' "$1")" == "$(wc -l <"$1")" ]] || fail "$1 has lines without CR LF"
}
check_notices "$portable/THIRD-PARTY-NOTICES.txt"

# The installer asks for no elevation; nor does the uninstaller it writes (Wine does not
# prompt, so the manifest is what tells).
requests_no_elevation() {
    grep -aq 'requestedExecutionLevel level="asInvoker"' "$1" &&
        ! grep -aq 'level="requireAdministrator"\|level="highestAvailable"' "$1"
}
requests_no_elevation "$setup" || fail "the installer asks for elevation"

"$WINE_RUN" "$setup" /S >>"$WORK/setup.log" 2>&1 || fail "the installer failed: $(cat "$WORK/setup.log")"
"$WINE_RUN" >/dev/null # the installer's own processes end before its files are looked at
drive_c="$WINE_PREFIX/drive_c"
user="$drive_c/users/$(id -un)"
installed="$user/AppData/Local/Programs/Pomelk"
for file in Pomelk.exe AlarmSound.mp3 LICENSE.txt THIRD-PARTY-NOTICES.txt README-ja.txt \
    README-en.txt installed-copy Uninstall.exe; do
    [[ -f "$installed/$file" ]] || fail "not installed: $file ($(ls "$installed" 2>&1))"
done
cmp "$portable/THIRD-PARTY-NOTICES.txt" "$installed/THIRD-PARTY-NOTICES.txt" ||
    fail "the installed notices differ from the zip's"
requests_no_elevation "$installed/Uninstall.exe" || fail "the uninstaller asks for elevation"
[[ ! -e "$drive_c/Program Files/Pomelk" ]] || fail "installed for all users"
[[ -f "$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Pomelk.lnk" ]] ||
    fail "no Start-menu entry of the user's"
[[ ! -e "$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pomelk.lnk" ]] ||
    fail "a Start-menu entry for all users"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Pomelk'
has_uninstall_entry() {
    "$WINE_RUN" reg query "$1\\$uninstall_key" /v DisplayName >/dev/null 2>&1
}
has_uninstall_entry HKCU || fail "no uninstall entry of the user's"
! has_uninstall_entry HKLM || fail "an uninstall entry for all users"

# The installed copy, started and closed, keeps the user's files in the user's folder.
APP_DIR=$installed
SETTINGS="$user/AppData/Roaming/Pomelk/Pomelk_ユーザー設定.ini"
MEMO="$user/AppData/Roaming/Pomelk/Pomelk_ユーザーメモ.txt"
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
! has_uninstall_entry HKCU || fail "the uninstall entry stays"
[[ ! -e "$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Pomelk.lnk" ]] ||
    fail "the Start-menu entry stays"
[[ -f "$MEMO" ]] || fail "the uninstaller removed the user's memo"
