#!/usr/bin/env bash
# The Windows build under a table of Windows' system colours, set as a user's registry values
# before the clock starts: Windows' own light colours and the "High Contrast Black" theme's
# (white window text on black, green greyed text), each with the alarm on and off. Every label
# reads on the cream, while the memo and the settings dialog keep the system's colours.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../x11/colours.sh"

# Sets the system colours: "Name R G B" each.
set_colours() {
    local colour name
    for colour in "$@"; do
        read -r name rgb <<<"$colour"
        "$WINE_RUN" reg add 'HKCU\Control Panel\Colors' /v "$name" /t REG_SZ /d "$rgb" /f \
            >>"$WORK/pomelk.log" 2>&1 || fail "could not set the colour $name"
    done
}

LIGHT=("WindowText 0 0 0" "Window 255 255 255" "ButtonFace 240 240 240" "ButtonText 0 0 0"
    "GrayText 109 109 109" "Hilight 0 120 215" "HilightText 255 255 255"
    "ButtonHilight 255 255 255" "ButtonShadow 160 160 160")
HIGH_CONTRAST_BLACK=("WindowText 255 255 255" "Window 0 0 0" "ButtonFace 0 0 0"
    "ButtonText 255 255 255" "GrayText 63 242 0" "Hilight 26 235 255" "HilightText 0 0 0"
    "ButtonHilight 255 255 255" "ButtonShadow 128 128 128")

start_desktop
# name | colours | button face | window (the memo's base)
for row in "light|LIGHT|F0F0F0|FFFFFF" "high-contrast-black|HIGH_CONTRAST_BLACK|000000|000000"; do
    IFS='|' read -r palette colours button base <<<"$row"
    declare -n table=$colours
    set_colours "${table[@]}"
    # A program reads the system colours as it starts: the clocks below start under these.
    for alarm in on off; do
        rm -rf "$WORK/app"
        install_clock
        [[ $alarm == off ]] || write_alarm_ahead 600
        start_clock
        xdotool mousemove 0 0
        check_palette "wine-$palette, alarm $alarm" "$button" "$base" "$alarm"
        close_clock
    done
done
