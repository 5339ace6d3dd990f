#!/usr/bin/env bash
# Renders the application icon (an alarm clock) and the settings dialog's icon (the clock with
# a pencil) from their SVG sources, res/icons/app.svg and res/icons/dialog.svg, into 32-bit
# RGBA PNGs beside them. Each size gets a style sheet of its own: lines stay at least a pixel
# or so wide in the small images, and the small images leave out the detail that would only
# blur. Needs rsvg-convert (Debian: librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "$0")/.."

out=res/icons
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints a width in the 256-unit drawing that is at least min_px pixels at the final size.
width() { awk -v w="$1" -v m="$2" -v s="$3" 'BEGIN { x = m * 256 / s; print (w > x ? w : x) }'; }

# The style sheet for one size.
style() {
    local size=$1 mark
    mark=$(width 6 1 "$size")
    cat <<CSS
.face { stroke-width: $(width 16 1.2 "$size"); }
.hour-hand { stroke-width: $(width 14 1.6 "$size"); }
.minute-hand { stroke-width: $(width 10 1.3 "$size"); }
.legs { stroke-width: $(width 14 1 "$size"); }
.hours { stroke-width: $mark; }
.quarters { stroke-width: $(awk -v w="$mark" 'BEGIN { print w * 1.6 }'); }
.pencil { stroke-width: $(width 5 0.8 "$size"); }
CSS
    # The hour marks from 32 pixels on, the moon from 48.
    ((size >= 32)) || echo '.marks { display: none; }'
    ((size >= 48)) || echo '.moon { display: none; }'
}

render() {
    local name=$1 size=$2
    style "$size" >"$work/$size.css"
    rsvg-convert --width "$size" --height "$size" --stylesheet "$work/$size.css" \
        --output "$out/$name-$size.png" "$out/$name.svg"
}

# The window's sizes and every size of the hicolor icon theme.
for size in 16 22 24 32 36 48 64 72 80 96 128 192 256 512; do
    render app "$size"
done
for size in 16 32 48 256; do
    render dialog "$size"
done

# The Windows executable's icon: the sizes Explorer and the taskbar ask for, in one file.
convert "$out"/app-{16,24,32,48,64,256}.png "$out/app.ico"

ls -l "$out"
