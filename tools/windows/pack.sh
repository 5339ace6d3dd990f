#!/usr/bin/env bash
# Packs a built Pomelk.exe as a Windows user gets it, into OUT:
#   pomelk-<version>-windows-x64/            the portable folder, and the same as a .zip
#   pomelk-<version>-windows-x64-setup.exe   the installer (NSIS)
# Prints the three paths. The third-party notices are made from the notices that
# tools/windows/build-qt.sh kept beside the Qt that the build of POMELK_EXE linked, and from
# the copyright files of the MinGW-w64 runtimes installed here.
#   tools/windows/pack.sh POMELK_EXE OUT
set -euo pipefail
exe=$(realpath "$1")
qt=$(sed -n 's/^POMELK_QT_PREFIX:[A-Z]*=//p' "$(dirname "$exe")/CMakeCache.txt")
[[ -e $qt/notices/.complete ]] ||
    { echo "no notices kept beside the Qt at '$qt': run tools/windows/build-qt.sh" >&2; exit 1; }
mkdir -p "$2"
out=$(realpath "$2")
cd "$(dirname "$0")/../.."
version=$(sed -n 's/^project(pomelk VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

name=pomelk-$version-windows-x64
folder=$out/$name
rm -rf "$folder" "$folder.zip" "$folder-setup.exe"
mkdir -p "$folder"
x86_64-w64-mingw32-strip -o "$folder/Pomelk.exe" "$exe"
cp res/AlarmSound.mp3 "$folder/"
# Notepad reads both line ends today, but older ones only CR LF.
for text in LICENSE:LICENSE.txt res/windows/README-ja.txt:README-ja.txt \
    res/windows/README-en.txt:README-en.txt; do
    sed 's/$/\r/' "${text%%:*}" >"$folder/${text##*:}"
done
python3 tools/windows/notices.py write "$qt/notices" | sed 's/$/\r/' \
    >"$folder/THIRD-PARTY-NOTICES.txt"
(cd "$out" && zip -qr -X "$name.zip" "$name")
makensis -V2 -DVERSION="$version" -DSOURCE="$folder" -DICON="$PWD/res/icons/app.ico" \
    -DOUTFILE="$folder-setup.exe" res/windows/installer.nsi
printf '%s\n' "$folder" "$folder.zip" "$folder-setup.exe"
