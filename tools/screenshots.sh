#!/usr/bin/env bash
# Takes the pictures of the clock that the README and docs/ show, from the built program:
#   docs/main-window.png        the window in its frame: the game time, the alarm, the memo
#   docs/compact-and-dialog.png the compact window beside the settings dialog
# The clock runs on an X server of its own with openbox, from a scratch folder that holds a
# memo and an alarm of ours, at a wall-clock time that stands still (libfaketime), so the
# pictures come out the same each time and can be made again when the window changes.
#   tools/screenshots.sh [PATH-TO-POMELK]   (build/app/pomelk unless given; tools/run.sh
#                                            builds it)
# Uses the real-window tests' steps (tests/x11/lib.sh) and what they need: Xvfb, openbox,
# xdotool, x11-utils, wmctrl, ImageMagick and libfaketime (tools/install-deps.sh test).
set -euo pipefail
exe=$(realpath "${1:-$(dirname "$0")/../build/app/pomelk}")
cd "$(dirname "$0")/.."
[[ -x "$exe" ]] || { echo "no clock at $exe: build it first (tools/run.sh)" >&2; exit 1; }
# A failure leaves its picture of the screen where the tests leave theirs.
source tests/x11/lib.sh "$exe" build/test-artifacts

libfaketime=$(find /usr/lib -name libfaketime.so.1 -print -quit)
[[ -n "$libfaketime" ]] || fail "libfaketime is not installed"

X_SCREEN_SIZE=800x600 start_desktop
install_clock
# A UO player's note, in the two languages the clock's users write in, saved as the clock
# saves it: UTF-8 after a byte-order mark, CR LF line breaks.
printf '\xef\xbb\xbf%s\r\n' \
    'ブリテイン銀行前 21:30 集合' \
    'Despise 2F: ettins, bring 50 bandages' \
    '秘薬: Black Pearl, Mandrake Root 補充' \
    'Ask the Moonglow mage about the rune' >"$MEMO"

# 2026-12-18 21:07:00 in Tokyo: the game shows 午前 09:00 at the default start offset, and
# the alarm, on with its sound, is set for 午前 10:30. The settings are written anew for each
# start, as a close stores the window's place.
CLOCK_ENV=(TZ=Asia/Tokyo LD_PRELOAD="$libfaketime" FAKETIME="2026-12-18 21:07:00"
    DONT_FAKE_MONOTONIC=1)
start_at_our_moment() {
    printf '\xef\xbb\xbf[System]\r\n%s\r\n' Form1Left2=40 Form1Top2=40 i_cb_A1=0 i_cb_A2=10 \
        i_cb_A3=30 bl_ch_Alarm=-1 bl_ch_Sound=-1 >"$SETTINGS"
    start_clock
}

# A window as the screen shows it, with the window manager's frame when it has one, once the
# frame and the first paint that follow the map have come.
grab() {
    sleep 1
    import -frame -window "$1" "$WORK/$2.png"
}

# Small PNGs: 255 colours without dithering, which keep every flat colour of the window and
# blur no glyph, the best zlib compression, and nothing that changes from run to run.
save() {
    convert "$WORK/$1.png" +dither -colors 255 -strip -define png:compression-level=9 \
        -define png:exclude-chunks=date,time "PNG8:docs/$1.png"
}

start_at_our_moment
grab "$WIN" main-window
# Compact mode: a double-click on the cream background takes the frame away.
double_click_at 150 47
wait_until "the window is frameless" is_frameless
grab "$WIN" compact
close_clock

# The settings dialog, opened by a double-click on the game time.
start_at_our_moment
double_click_at 30 15
DIALOG=$(wait_for_window "the settings dialog" --pid "$CLOCK_PID" --name '^時刻とアラームの設定$')
wait_until "the dialog is mapped" is_viewable "$DIALOG"
grab "$DIALOG" dialog

# The compact window has no frame: a thin line shows where it ends, on a page of any colour.
convert "$WORK/compact.png" -bordercolor '#8c8c8c' -border 1 "$WORK/compact-edged.png"
convert "$WORK/compact-edged.png" "$WORK/dialog.png" -background none -gravity north +smush 24 \
    "$WORK/compact-and-dialog.png"
# Only a run that took every picture replaces the old ones.
save main-window
save compact-and-dialog
ls -l docs/main-window.png docs/compact-and-dialog.png
