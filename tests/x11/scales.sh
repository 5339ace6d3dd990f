# Shared steps of the tables of scales (X11 window managers, Wine, KWin through XWayland): the
# clock placed at a known place, started and closed again and again at one scale, keeps its
# settings byte for byte and opens at the same place each time, also after a compact round
# trip and after a drag; and draws its labels and memo whole. Sourced after the lib.sh that
# starts the desktop and the clock; the test sets SCALE, and starts the clock at that scale in
# its start_clock.

# Whether the frame that the X window manager draws is the one the settings place (not so
# under Wine, whose windows have Windows' own frame in the settings).
FRAME_IS_STORED=${FRAME_IS_STORED:-1}

# Device pixels at $SCALE of a length in device-independent pixels, rounded as Qt rounds; and
# back.
device_px() { awk -v v="$1" -v s="$SCALE" 'BEGIN { printf "%d", int(v * s + 0.5) }'; }
independent_px() { awk -v v="$1" -v s="$SCALE" 'BEGIN { printf "%d", int(v / s + 0.5) }'; }

# A settings file as the close writes it: top, left, client width, client height.
write_placement() {
    printf '\xef\xbb\xbf[System]\r\nForm1Top2=%d\r\nForm1Left2=%d\r\nForm1ClientWidth2=%d\r\nForm1ClientHeight2=%d\r\n\r\n' \
        "$@" >"$SETTINGS"
}

# Waits until the clock is placed as the settings file says: its frame at the stored place in
# device pixels (where the frame is the stored one), its client area at the stored size give
# or take a step of the window manager's, and at the same place as at the case's first start
# ($PLACE_SEEN, set then).
check_placed() {
    local what=$1 top left width height
    top=$(setting Form1Top2) left=$(setting Form1Left2)
    width=$(setting Form1ClientWidth2) height=$(setting Form1ClientHeight2)
    wait_until "the frame is drawn ($what)" is_framed
    if ((FRAME_IS_STORED)); then
        local want
        want="$(device_px "$left") $(device_px "$top")"
        wait_until "the frame at $want ($what; it is at $(frame_top_left))" frame_top_left_is "$want"
    fi
    local x y w h
    read -r x y w h <<<"$(client_rect)"
    local dw=$((w - $(device_px "$width"))) dh=$((h - $(device_px "$height")))
    ((dw >= -1 && dw <= 0 && dh >= -1 && dh <= 0)) ||
        fail "$what: client area $w x $h, not $(device_px "$width") x $(device_px "$height")"
    if [[ -z "${PLACE_SEEN:-}" ]]; then
        PLACE_SEEN="$x $y $w $h"
    else
        [[ "$x $y $w $h" == "$PLACE_SEEN" ]] || fail "$what: client area at $x $y $w $h, not $PLACE_SEEN"
    fi
}

# The close has left the settings file as it was before the start.
check_unchanged() {
    cmp -s "$SETTINGS" "$WORK/expected.ini" ||
        fail "$1: the settings changed from $(tr -d '\r' <"$WORK/expected.ini" | tr '\n' ' ')" \
            "to $(tr -d '\r' <"$SETTINGS" | tr '\n' ' ')"
}

# `$1` starts and closes with the settings file as it stands.
start_and_close() {
    local run
    cp "$SETTINGS" "$WORK/expected.ini"
    for run in $(seq "$1"); do
        start_clock
        check_placed "scale $SCALE, $2, start $run"
        close_clock
        check_unchanged "scale $SCALE, $2, close $run"
    done
}

# client_rect_is, saying where the client area is when it is not there.
client_rect_is_said() {
    local now
    now=$(client_rect)
    [[ "$now" == "$1" ]] || { echo "the client area is at $now" >"$WORK/last-place"; false; }
}

# Two double-clicks on the cream background: compact mode and back, the client area in place.
compact_round_trip() {
    cp "$SETTINGS" "$WORK/expected.ini"
    start_clock
    check_placed "scale $SCALE, compact round trip"
    local before
    before=$(client_rect)
    double_click_at "$(device_px 150)" "$(device_px 47)"
    wait_until "compact mode (scale $SCALE)" is_frameless
    wait_until "the compact client area at $before (scale $SCALE)" client_rect_is_said "$before"
    double_click_at "$(device_px 150)" "$(device_px 47)"
    wait_until "bordered mode (scale $SCALE)" is_framed
    wait_until "the bordered client area at $before (scale $SCALE)" client_rect_is_said "$before"
    close_clock
    check_unchanged "scale $SCALE, after a compact round trip"
}

# Drags the cream background by 80, 60 device pixels with xdotool's pointer.
drag_by_80_60() {
    xdotool mousemove --window "$WIN" "$(device_px 150)" "$(device_px 47)" mousedown 1
    sleep 0.2
    xdotool mousemove_relative --sync 40 30
    sleep 0.2
    xdotool mousemove_relative --sync 40 30
    sleep 0.2
    xdotool mouseup 1
}

# A drag, and a close where it ended: the frame's place is stored, converted once, and comes
# back exactly at the next start.
drag_round_trip() {
    start_clock
    check_placed "scale $SCALE, before a drag"
    local x y w h
    read -r x y w h <<<"$(client_rect)"
    drag_by_80_60
    moved_by_80_60() {
        local nx ny
        read -r nx ny _ _ <<<"$(client_rect)"
        ((nx - x >= 79 && nx - x <= 81 && ny - y >= 59 && ny - y <= 61))
    }
    wait_until "the window moved by 80,60 (scale $SCALE; it is at $(client_rect))" moved_by_80_60
    local fx fy width height
    read -r fx fy <<<"$(frame_top_left)"
    width=$(setting Form1ClientWidth2) height=$(setting Form1ClientHeight2)
    close_clock
    if ((FRAME_IS_STORED)); then
        [[ "$(setting Form1Left2) $(setting Form1Top2)" == "$(independent_px "$fx") $(independent_px "$fy")" ]] ||
            fail "scale $SCALE: the drag ended with the frame at $fx,$fy; stored" \
                "$(setting Form1Left2),$(setting Form1Top2)"
    fi
    [[ "$(setting Form1ClientWidth2) $(setting Form1ClientHeight2)" == "$width $height" ]] ||
        fail "scale $SCALE: the drag changed the stored size"
    PLACE_SEEN=""
    start_and_close 1 "after a drag"
}

# The ink (whatever is not the cream background) of a part of the clock's image, given in
# device-independent pixels of the client area: "x y width height" in device pixels within
# that part.
ink_box() {
    local box
    box=$(convert "$1" -crop "$(device_px "$4")x$(device_px "$5")+$(device_px "$2")+$(device_px "$3")" \
        +repage -bordercolor 'rgb(255,251,240)' -border 1 -fuzz 1% -format '%@' info:)
    [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] || fail "no ink found: $box"
    echo "$((BASH_REMATCH[3] - 1)) $((BASH_REMATCH[4] - 1)) ${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
}

# Whether a measured length is the one at scale 1 times $SCALE, give or take $3 %, at least two
# pixels.
scales_with() {
    awk -v got="$1" -v one="$2" -v tol="$3" -v s="$SCALE" \
        'BEGIN { want = one * s; slack = want * tol / 100; if (slack < 2) slack = 2;
                 exit !(got >= want - slack && got <= want + slack) }'
}

# The two times, their captions and the memo drawn whole inside the window: each time with its
# caption under it as wide and as high as at scale 1 times the scale (the game time's digits
# change, so the width of that side is not compared), running into neither its neighbour nor
# the memo; the memo filling its place within its margins. Measured at scale 1 first: the
# table starts there.
check_drawn_whole() {
    local image="$WORK/drawn-$SCALE.png"
    import -window "$WIN" "$image"
    cp "$image" "$ARTIFACTS/$1-$SCALE.png"
    local name x y w h box one one_w one_h
    # The sides split between the times; the memo's frame begins at 56.
    while read -r name x y w h; do
        box=($(ink_box "$image" "$x" "$y" "$w" "$h"))
        ((box[0] > 0 && box[1] > 0 && box[0] + box[2] < $(device_px "$w") &&
            box[1] + box[3] < $(device_px "$h"))) ||
            fail "scale $SCALE: the $name side runs into its neighbour or the memo (ink ${box[*]})"
        if [[ $SCALE == 1 ]]; then
            declare -g "INK_$name=${box[2]} ${box[3]}"
            continue
        fi
        one=INK_$name
        read -r one_w one_h <<<"${!one}"
        [[ $name == time ]] || scales_with "${box[2]}" "$one_w" 3 ||
            fail "scale $SCALE: the $name side is ${box[2]} wide, $one_w at scale 1"
        scales_with "${box[3]}" "$one_h" 10 ||
            fail "scale $SCALE: the $name side is ${box[3]} high, $one_h at scale 1"
    done <<'EOF'
time 0 0 118 54
alarm 118 0 118 54
EOF
    # The memo, with its frame: 4 from the left, right and bottom, 56 from the top.
    local cw ch
    read -r _ _ cw ch <<<"$(client_rect)"
    box=($(ink_box "$image" 0 52 "$(independent_px "$cw")" "$(($(independent_px "$ch") - 52))"))
    local want=("$(device_px 4)" "$(device_px 4)" "$((cw - 2 * $(device_px 4)))"
        "$((ch - $(device_px 56) - $(device_px 4)))")
    for i in 0 1 2 3; do
        ((box[i] - want[i] >= -2 && box[i] - want[i] <= 2)) ||
            fail "scale $SCALE: the memo is drawn at ${box[*]}, not ${want[*]} (within 52 down)"
    done
}
