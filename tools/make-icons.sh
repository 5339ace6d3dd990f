#!/usr/bin/env bash
# Draws the application icon (an alarm clock) and the settings dialog's icon (the clock with
# a pencil) as 32-bit RGBA PNGs in res/icons/. Each size is drawn on its own, at four times
# its size and then reduced, so that lines stay at least a pixel or so wide in the small
# images and the small images leave out the detail that would only blur. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."

out=res/icons
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rim='#6b4226'   # brown rim, bells and legs
hand='#3f2414'  # darker hands
face='#fff3d6'  # cream face
moon='#e9a93a'  # gold crescent

# Prints a width in the 256-unit drawing that is at least min_px pixels at the final size.
width() { awk -v w="$1" -v m="$2" -v s="$3" 'BEGIN { x = m * 256 / s; print (w > x ? w : x) }'; }

# The alarm clock in a 256 x 256 drawing, centred on (cx, cy) and scaled by k.
clock_mvg() {
    local size=$1 cx=$2 cy=$3 k=$4
    local rimw handw minw legw
    rimw=$(width 16 1.2 "$size")
    handw=$(width 14 1.6 "$size")
    minw=$(width 10 1.3 "$size")
    legw=$(width 14 1 "$size")
    cat <<MVG
push graphic-context
translate $cx,$cy
scale $k,$k
stroke-linecap round
stroke $rim
stroke-width $legw
line -58,78 -76,104
line 58,78 76,104
stroke none
fill $rim
push graphic-context
translate -72,-84
rotate -38
ellipse 0,0 36,30 180,360
rectangle -38,-2 38,8
pop graphic-context
push graphic-context
translate 72,-84
rotate 38
ellipse 0,0 36,30 180,360
rectangle -38,-2 38,8
pop graphic-context
fill $face
stroke $rim
stroke-width $rimw
circle 0,0 0,96
MVG
    if ((size >= 32)); then
        # The twelve hour marks, the quarters longer.
        local i
        for i in $(seq 0 11); do
            awk -v i="$i" -v w="$(width 6 1 "$size")" -v c="$rim" 'BEGIN {
                a = i * 3.14159265 / 6; r1 = (i % 3 == 0) ? 64 : 72; r2 = 82
                printf "stroke %s\nstroke-width %s\nline %.2f,%.2f %.2f,%.2f\n", c, (i % 3 == 0) ? w * 1.6 : w,
                    r1 * sin(a), -r1 * cos(a), r2 * sin(a), -r2 * cos(a) }'
        done
    fi
    if ((size >= 48)); then
        # A crescent moon low on the face: the game's night and day.
        cat <<MVG
stroke none
fill $moon
circle 0,46 0,68
fill $face
circle 9,40 9,62
MVG
    fi
    cat <<MVG
stroke $hand
stroke-width $handw
line 0,0 -40,-24
stroke-width $minw
line 0,0 46,-46
stroke none
fill $hand
circle 0,0 0,$(awk -v w="$handw" 'BEGIN { print w * 0.9 }')
pop graphic-context
MVG
}

# A pencil lying from the lower right towards the centre, for the settings dialog.
pencil_mvg() {
    local size=$1
    local outline
    outline=$(width 5 0.8 "$size")
    cat <<MVG
push graphic-context
translate 186,186
rotate -45
stroke $hand
stroke-width $outline
stroke-linejoin round
fill '#f2b84b'
rectangle -22,-20 22,58
fill '#e58a8a'
rectangle -22,58 22,78
fill '#f6deb0'
polygon -22,-20 22,-20 0,-66
fill $hand
stroke none
polygon -8,-50 8,-50 0,-66
pop graphic-context
MVG
}

render() {
    local name=$1 size=$2 mvg=$3
    local big=$((size * 4))
    {
        echo "viewbox 0 0 $big $big"
        echo "affine $(awk -v s="$big" 'BEGIN { k = s / 256; print k ",0,0," k ",0,0" }')"
        cat "$mvg"
    } >"$work/$name-$size.mvg"
    convert -size "${big}x${big}" xc:none -draw "$(cat "$work/$name-$size.mvg")" \
        -filter Box -resize "${size}x${size}" -strip PNG32:"$out/$name-$size.png"
}

for size in 16 24 32 48 64 72 80 96 128 256; do
    # The smallest images fill their square to keep every pixel for the face.
    if ((size <= 24)); then
        clock_mvg "$size" 128 134 1.08 >"$work/app.mvg"
    else
        clock_mvg "$size" 128 140 1 >"$work/app.mvg"
    fi
    render app "$size" "$work/app.mvg"
done

for size in 16 32 48 256; do
    {
        clock_mvg "$size" 112 124 0.86
        pencil_mvg "$size"
    } >"$work/dialog.mvg"
    render dialog "$size" "$work/dialog.mvg"
done

ls -l "$out"
