#!/usr/bin/env bash
# The clock under a table of desktop palettes (Qt's own light one, qt6ct's "darker" scheme and
# KDE's Breeze Dark given through qt6ct), with the alarm on and off. Measured on the screen:
# every label reads on the cream (4.5:1 enabled; greyed at least as Qt's light palette greys
# it on the cream and still apart from the enabled), while the memo and the settings dialog,
# opened by a double-click on the game time, keep the palette's own colours.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/colours.sh"
FIXTURES=$(cd "$(dirname "$0")/fixtures" && pwd)

# A palette role's colour in a qt6ct colour scheme (active colours), as RRGGBB.
scheme_colour() {
    sed -n 's/^active_colors=//p' "$1" | tr -d ' ' | cut -d, -f"$(($2 + 1))" |
        sed 's/^#\(..\)\?\(......\)$/\2/' | tr a-f A-F
}

# Points qt6ct at a colour scheme in a configuration folder of the test's own.
qt6ct_config() {
    local home="$WORK/config-$1"
    mkdir -p "$home/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=true\nstyle=Fusion\n' "$2" \
        >"$home/qt6ct/qt6ct.conf"
    echo "$home"
}

# name | the clock's extra environment | the palette's button and base colours | the exact
# text colours: Qt's own light palette is kept to the pixel, black text greyed at 190 grey.
PALETTES=()
PALETTES+=("default|-u QT_QPA_PLATFORMTHEME|EFEFEF|FFFFFF|000000 BEBEBE")
for scheme in darker:/usr/share/qt6ct/colors/darker.conf breeze-dark:"$FIXTURES/breeze-dark.conf"; do
    name=${scheme%%:*}
    file=${scheme#*:}
    [[ -f "$file" ]] || fail "no colour scheme $file (is qt6ct installed?)"
    PALETTES+=("$name|QT_QPA_PLATFORMTHEME=qt6ct XDG_CONFIG_HOME=$(qt6ct_config "$name" "$file")|$(scheme_colour "$file" 1)|$(scheme_colour "$file" 9)|")
done

start_desktop
for row in "${PALETTES[@]}"; do
    IFS='|' read -r palette environment button base exact <<<"$row"
    for alarm in on off; do
        rm -rf "$WORK/app"
        install_clock
        # Far enough ahead that it never rings while the test runs.
        [[ $alarm == off ]] || write_alarm_ahead 600
        read -r -a CLOCK_ENV <<<"$environment"
        start_clock
        xdotool mousemove 0 0
        check_palette "$palette, alarm $alarm" "$button" "$base" "$alarm" "$exact"
        close_clock
    done
done
