#!/usr/bin/env bash
# Tick accuracy: the main window's ticks against their due times, on an X server and window
# manager of our own.
#   bench/ticks.sh BUILD_FOLDER [TICKS]
set -euo pipefail
build=$(realpath "$1")
ticks=${2:-360}
source "$(dirname "$0")/../tests/x11/lib.sh" "$build/app/pomelk" "$build/bench-artifacts"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_desktop
QT_QPA_PLATFORM=xcb "$build/bench/tick_drift" "$ticks"
