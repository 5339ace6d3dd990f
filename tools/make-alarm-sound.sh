#!/usr/bin/env bash
# Makes res/AlarmSound.mp3: a short rising chime of four bell-like notes (G5 C6 E6 G6).
# Each note is a few sine partials, every partial decaying exponentially at its own rate
# (the higher, the faster), as a struck metal bar does. Needs sox and lame.
set -euo pipefail
cd "$(dirname "$0")/.."

rate=44100
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One partial: frequency, relative amplitude, decay time (40 dB down), start time.
partial() {
    local out=$1 freq=$2 amp=$3 decay=$4 start=$5
    # An exp wave rising over 0 % of its cycle falls by 40 dB (p2 = 20 steps of 2 dB) over
    # one cycle; used as amplitude modulation it is the partial's envelope.
    sox -R -n -r "$rate" -c 1 -b 16 "$out" \
        synth "$decay" sine "$freq" \
        synth "$decay" exp amod "$(awk -v d="$decay" 'BEGIN { print 1 / d }')" 0 0 0 20 \
        fade t 0.004 "$decay" 0.05 vol "$amp" pad "$start"
}

parts=()
note() {
    local base=$1 start=$2 i=0
    # Ratio, amplitude and decay of each partial: fundamental, octave, twelfth and the
    # slightly sharp partial that gives a bar its metallic colour.
    for partial in "1.0 1.0 2.2" "2.0 0.28 1.1" "3.0 0.10 0.6" "4.2 0.05 0.35"; do
        read -r ratio amp decay <<<"$partial"
        local f
        f=$(awk -v b="$base" -v r="$ratio" 'BEGIN { print b * r }')
        partial "$work/n${start}_$i.wav" "$f" "$amp" "$decay" "$start"
        parts+=("$work/n${start}_$i.wav")
        i=$((i + 1))
    done
}

note 783.99 0.00
note 1046.50 0.22
note 1318.51 0.44
note 1567.98 0.66

# Mix at equal weight, peak at -3 dBFS, and end with a short fade so nothing clicks.
sox -R -m "${parts[@]}" -b 16 "$work/chime.wav" gain -n -3 fade t 0.005 2.8 0.3
lame --quiet -m m -b 96 --resample 44.1 --noreplaygain "$work/chime.wav" res/AlarmSound.mp3
echo "res/AlarmSound.mp3: $(stat -c %s res/AlarmSound.mp3) bytes"
