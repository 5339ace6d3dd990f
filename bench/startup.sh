#!/usr/bin/env bash
# Start-up: time from exec to a visible window and peak resident memory, the bare Qt clock and
# ours by turns, on an X server and window manager of our own; and, by the same turns, the bare
# clock with our icon of ten sizes, which shows what the icon alone costs.
#   bench/startup.sh BUILD_FOLDER [RUNS]
set -euo pipefail
build=$(realpath "$1")
runs=${2:-15}
source "$(dirname "$0")/../tests/x11/lib.sh" "$build/app/pomelk" "$build/bench-artifacts"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start_desktop
install_clock
cp "$build/bench/bare_clock" "$WORK/bare_clock"
# Each is ended by a signal, so none writes a file: every run starts alike.
cd "$APP_DIR"
QT_QPA_PLATFORM=xcb "$build/bench/startup_probe" "$runs" "$WORK/bare_clock" "$APP_DIR/pomelk" \
    "$WORK/bare_clock with-icon"
