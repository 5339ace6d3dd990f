#!/usr/bin/env bash
# Takes the pictures of the clock that the README and docs/ show, from the built program:
#   docs/main-window.png        the window in its frame: the game time, the alarm, the memo
#   docs/compact-and-dialog.png the compact window beside the settings dialog
# The clock runs on an X server of its own with openbox, from a scratch folder that holds a
# memo and an alarm of ours, at a wall-clock time that stands still (libfaketime), so the
# pictures come out the same each time and can be made again when the window changes.
#   tools/screenshots.sh [PATH-TO-POMELK]   (build/app/pomelk unless given; tools/run.sh
#                                            builds it)
# Needs Xvfb, openbox, xdotool, x11-utils, ImageMagick and libfaketime (tools/install-deps.sh
# test installs them).
set -euo pipefail
exe=$(realpath "${1:-$(dirname "$0")/../build/app/pomelk}")
cd "$(dirname "$0")/.."

[[ -x "$exe" ]] || { echo "no clock at $exe: build it first (tools/run.sh)" >&2; exit 1; }
libfaketime=$(find /usr/lib -name libfaketime.so.1 -print -quit)
[[ -n "$libfaketime" ]] || { echo "libfaketime is not installed" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "screenshots: $*" >&2
    [[ ! -s "$work/pomelk.log" ]] || tail -n 20 "$work/pomelk.log" >&2
    exit 1
}

# Runs a check again until it holds, for up to ten seconds.
wait_until() {
    local what=$1
    shift
    for _ in $(seq 200); do
        "$@" && return 0
        sleep 0.05
    done
    fail "timed out waiting until $what"
}

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_until "Xvfb is ready" test -s "$work/display"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
openbox --sm-disable >"$work/wm.log" 2>&1 &
pids+=($!)
wait_until "openbox manages windows" \
    bash -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"

# The clock's own folder, which it writes as a portable copy; the sound is not needed.
app=$work/app
mkdir -p "$app"
cp "$exe" "$app/pomelk"
# A UO player's note, in the two languages the clock's users write in, saved as the clock
# saves it: UTF-8 after a byte-order mark, CR LF line breaks.
printf '\xef\xbb\xbf%s\r\n' \
    'ブリテイン銀行前 21:30 集合' \
    'Despise 2F: ettins, bring 50 bandages' \
    '秘薬: Black Pearl, Mandrake Root 補充' \
    'Ask the Moonglow mage about the rune' >"$app/pomelk_ユーザーメモ.txt"

# 2026-12-18 21:07:00 in Tokyo: the game shows 午前 09:00 at the default start offset, and
# the alarm, on with its sound, is set for 午前 10:30.
start_clock() {
    printf '\xef\xbb\xbf[System]\r\n%s\r\n' Form1Left2=40 Form1Top2=40 i_cb_A1=0 i_cb_A2=10 \
        i_cb_A3=30 bl_ch_Alarm=-1 bl_ch_Sound=-1 >"$app/pomelk_ユーザー設定.ini"
    TZ=Asia/Tokyo LD_PRELOAD="$libfaketime" FAKETIME="2026-12-18 21:07:00" DONT_FAKE_MONOTONIC=1 \
        QT_QPA_PLATFORM=xcb "$app/pomelk" >>"$work/pomelk.log" 2>&1 &
    clock=$!
    pids+=("$clock")
    win=$(find_window "the clock's window" '^Pomelk ver\.')
}

# The first visible window of the clock whose title matches, once it is mapped and drawn,
# waiting up to 30 seconds: a busy machine starts the clock slowly.
find_window() {
    local found=""
    for _ in $(seq 600); do
        found=$(xdotool search --all --onlyvisible --pid "$clock" --name "$2" 2>/dev/null | head -n1)
        [[ -n "$found" ]] && break
        sleep 0.05
    done
    [[ -n "$found" ]] || fail "timed out waiting for $1"
    # The window manager's frame and the first paint follow the map.
    sleep 1
    echo "$found"
}

stop_clock() {
    kill "$clock"
    wait "$clock" 2>/dev/null || true
}

# A window as the screen shows it, with the window manager's frame when it has one.
grab() {
    import -frame -window "$1" "$work/$2.png"
}

# Small PNGs: 255 colours without dithering, which keep every flat colour of the window and
# blur no glyph, the best zlib compression, and nothing that changes from run to run.
save() {
    convert "$work/$1.png" +dither -colors 255 -strip -define png:compression-level=9 \
        -define png:exclude-chunks=date,time "PNG8:docs/$1.png"
}

start_clock
grab "$win" main-window

# Compact mode: a double-click on the cream background takes the frame away.
xdotool mousemove --window "$win" 150 47 click --repeat 2 --delay 80 1
wait_until "the window is frameless" \
    bash -c "xprop -id $win _MOTIF_WM_HINTS | grep -q '= 0x2, 0x1, 0x0'"
sleep 1
grab "$win" compact
stop_clock

# The settings dialog, opened by a double-click on the game time.
start_clock
xdotool mousemove --window "$win" 30 15 click --repeat 2 --delay 80 1
dialog=$(find_window "the settings dialog" '^時刻とアラームの設定$')
grab "$dialog" dialog
stop_clock

# The compact window has no frame: a thin line shows where it ends, on a page of any colour.
convert "$work/compact.png" -bordercolor '#8c8c8c' -border 1 "$work/compact-edged.png"
convert "$work/compact-edged.png" "$work/dialog.png" -background none -gravity north +smush 24 \
    "$work/compact-and-dialog.png"
# Only a run that took every picture replaces the old ones.
save main-window
save compact-and-dialog
ls -l docs/main-window.png docs/compact-and-dialog.png
