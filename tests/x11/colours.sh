# Colours read off the screen, WCAG's contrast ratio between them, and the check of the clock
# and its settings dialog under one palette. Sourced after lib.sh (the X11 or the Wine one).

# The clock's four labels as the layout places them at scale 1, in client coordinates:
# "name x y width height".
LABELS=("lbl_T 4 3 104 24" "lbl_A 124 3 104 24" "lbl_Tsub 20 25 63 17" "lbl_Asub 156 25 41 17")

# Prints the commonest colour of a region of the screen ("x y width height") and the pixel
# farthest from it, each as RRGGBB.
region_colours() {
    local x y w h
    read -r x y w h <<<"$1"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage -depth 8 txt:- | awk '
        function hexval(s,   i, v) {
            v = 0
            for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1
            return v
        }
        NR > 1 { for (i = 1; i <= NF; i++) if ($i ~ /^#/) { n[toupper(substr($i, 2, 6))]++; break } }
        END {
            best = -1
            for (c in n) if (n[c] > best) { best = n[c]; bg = c }
            far = bg; best = -1
            for (c in n) {
                d = 0
                for (k = 1; k <= 5; k += 2) {
                    e = hexval(substr(c, k, 2)) - hexval(substr(bg, k, 2))
                    d += e * e
                }
                if (d > best) { best = d; far = c }
            }
            print bg, far
        }'
}

# The region of the screen that a rectangle of the client area covers.
client_region() {
    local x y
    read -r x y _ _ <<<"$(client_rect)"
    echo "$((x + $1)) $((y + $2)) $3 $4"
}

# WCAG 2 contrast ratio of two RRGGBB colours, to three decimals.
contrast() {
    awk -v a="$1" -v b="$2" '
        function hexval(s,   i, v) {
            v = 0
            for (i = 1; i <= length(s); i++) v = v * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1
            return v
        }
        function channel(v) {
            v = v / 255
            return v <= 0.04045 ? v / 12.92 : exp(2.4 * log((v + 0.055) / 1.055))
        }
        function lum(h) {
            h = toupper(h)
            r = channel(hexval(substr(h, 1, 2)))
            g = channel(hexval(substr(h, 3, 2)))
            return 0.2126 * r + 0.7152 * g + 0.0722 * channel(hexval(substr(h, 5, 2)))
        }
        BEGIN {
            la = lum(a); lb = lum(b)
            if (la < lb) { t = la; la = lb; lb = t }
            printf "%.3f\n", (la + 0.05) / (lb + 0.05)
        }'
}

# Whether a ratio reaches a floor.
at_least() {
    awk -v r="$1" -v f="$2" 'BEGIN { exit !(r + 0 >= f + 0) }'
}

CREAM=FFFBF0

# The commonest colour of a region and the pixel farthest from it, once drawn: waits, a
# bounded while, for the given commonest colour, and with "drawn" for something on it.
drawn_colours() {
    local region=$1 background=$2 seen="" bg far
    for _ in $(seq 100); do
        seen=$(region_colours "$region")
        read -r bg far <<<"$seen"
        [[ $bg == "$background" && ($3 != drawn || $far != "$bg") ]] && { echo "$seen"; return 0; }
        sleep 0.05
    done
    fail "$4: the screen shows ${seen:-nothing}, not ${3:+text on }$background"
}

window_region() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}

# Checks the clock started under a palette: "$1" names the case, "$2" the palette's button
# colour (the dialog's face), "$3" its base colour (the memo's), "$4" is "on" when the alarm
# is on, and "$5", when given, the exact enabled and greyed text colours expected ("RRGGBB
# RRGGBB"). Every label reads on the cream: 4.5:1 enabled; greyed at least as readable as
# Qt's light palette greys it on the cream, 1.797:1, and still apart from the enabled text.
# The dialog is opened by a double-click on the game time and closed with Escape.
check_palette() {
    local case=$1 button=$2 base=$3 alarm=$4 exact_text exact_greyed
    read -r exact_text exact_greyed <<<"${5:-}"
    local seen game_text label name lx ly lw lh bg far ratio apart greyed x y w h
    # Each wait is assigned first, so that its failure ends the test.
    seen=$(drawn_colours "$(client_region 4 3 104 24)" "$CREAM" drawn "lbl_T ($case)")
    read -r _ game_text <<<"$seen"
    for label in "${LABELS[@]}"; do
        read -r name lx ly lw lh <<<"$label"
        seen=$(drawn_colours "$(client_region "$lx" "$ly" "$lw" "$lh")" "$CREAM" drawn "$name ($case)")
        read -r bg far <<<"$seen"
        ratio=$(contrast "$bg" "$far")
        greyed=false
        [[ $alarm == on || ($name != lbl_A && $name != lbl_Asub) ]] || greyed=true
        echo "$case: $name $far on $bg, $ratio:1$($greyed && echo ', greyed')"
        if $greyed; then
            at_least "$ratio" 1.79 || fail "$name greyed at $ratio:1 on the cream ($case)"
            apart=$(contrast "$far" "$game_text")
            at_least "$apart" 2 ||
                fail "$name ($far) is not visibly greyed next to the game time's $game_text ($case)"
            [[ -z $exact_greyed || $far == "$exact_greyed" ]] ||
                fail "$name greyed $far, not $exact_greyed ($case)"
        else
            at_least "$ratio" 4.5 || fail "$name at $ratio:1 on the cream ($case)"
            [[ -z $exact_text || $far == "$exact_text" ]] || fail "$name drawn $far, not $exact_text ($case)"
        fi
    done

    read -r x y w h <<<"$(client_rect)"
    seen=$(drawn_colours "$((x + 10)) $((y + 62)) $((w - 40)) $((h - 90))" "$base" "" "the memo ($case)")
    screenshot "palettes-${case//[^a-z0-9-]/-}"

    double_click_at 30 15
    local dialog
    dialog=$(wait_for_window "the settings dialog" --pid "$CLOCK_PID" --name '^時刻とアラームの設定$')
    wait_until "the dialog is mapped" is_viewable "$dialog"
    seen=$(drawn_colours "$(window_region "$dialog")" "$button" "" "the dialog's face ($case)")
    screenshot "palettes-${case//[^a-z0-9-]/-}-dialog"
    xdotool windowactivate --sync "$dialog" key --clearmodifiers Escape
    wait_until "the dialog is closed" is_gone "$dialog"
}
