#!/usr/bin/env bash
# Start-up of the Windows build under Wine: time from exec to a visible window and peak resident
# memory (Wine's own share included), Pomelk.exe against the bare Qt window built the same way,
# by turns, measured by the Linux build's probe on an X server and window manager of our own;
# and the size of Pomelk.exe.
#   bench/startup-windows.sh LINUX_BENCH_BUILD WINDOWS_BUILD [RUNS]
set -euo pipefail
bench=$(realpath "$1")
build=$(realpath "$2")
runs=${3:-11}
source "$(dirname "$0")/../tests/x11/lib.sh" "$build/Pomelk.exe" "$build/bench-artifacts"

start_desktop
APP_DIR="$WORK/app"
mkdir -p "$APP_DIR"
cp "$build/Pomelk.exe" "$build/AlarmSound.mp3" "$build/bare_clock.exe" "$APP_DIR/"
# The Wine server and Windows' background programs start before the first run.
"$build/wine-run"
cd "$APP_DIR"
STARTUP_BUILD="Windows build under Wine" "$bench/bench/startup_probe" "$runs" \
    "$build/wine-run $APP_DIR/bare_clock.exe" "$build/wine-run $APP_DIR/Pomelk.exe"
stripped=$(mktemp)
x86_64-w64-mingw32-strip -o "$stripped" "$build/Pomelk.exe"
echo "Pomelk.exe: $(stat -c %s "$build/Pomelk.exe") bytes as built, $(stat -c %s "$stripped") stripped"
rm -f "$stripped"
