#!/usr/bin/env bash
# Idle cost: CPU time and wake-ups of ours and of the bare Qt clock, side by side over the same
# idle stretch, once both windows are up and settled.
#   bench/idle.sh BUILD_FOLDER [SECONDS]
set -euo pipefail
build=$(realpath "$1")
seconds=${2:-60}
source "$(dirname "$0")/../tests/x11/lib.sh" "$build/app/pomelk" "$build/bench-artifacts"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Per thread: name, nanoseconds on the CPU, times it was switched out (it slept or was
# preempted: each is followed by a wake-up), and utime+stime in clock ticks.
snapshot() {
    local task
    for task in /proc/"$1"/task/*; do
        printf '%s %s %s %s %s\n' "${task##*/}" "$(tr ' ' '_' <"$task/comm")" \
            "$(cut -d' ' -f1 "$task/schedstat")" \
            "$(awk '/ctxt_switches/ {n += $2} END {print n}' "$task/status")" \
            "$(sed 's/.*) //' "$task/stat" | awk '{print $12 + $13}')"
    done
}

# Prints the figures of one program and leaves its CPU milliseconds a minute in
# $WORK/NAME.cpu for the goal lines.
report() {
    local name=$1 before=$2 after=$3 moments=$4
    awk -v name="$name" -v secs="$seconds" -v hz="$(getconf CLK_TCK)" -v moments="$moments" \
        -v cpu="$WORK/$name.cpu" '
        FNR == NR { ns[$1] = $3; sw[$1] = $4; tk[$1] = $5; next }
        {
            dns = $3 - ns[$1]; dsw = $4 - sw[$1]; dtk = $5 - tk[$1]
            tns += dns; tsw += dsw; ttk += dtk
            if (dsw > 0) threads = threads sprintf("  %s %d", $2, dsw * 60 / secs)
        }
        END {
            printf "%-10s CPU %5.1f ms/min (utime+stime %d ms/min), woke at %4.1f moments a minute " \
                "(the tick alone: 12), %5.1f wake-ups/min:%s\n", name, tns / 1e6 * 60 / secs,
                ttk * 1000 / hz * 60 / secs, moments * 60 / secs, tsw * 60 / secs, threads
            printf "%.1f\n", tns / 1e6 * 60 / secs > cpu
        }' "$before" "$after"
}

start_desktop
install_clock
QT_QPA_PLATFORM=xcb "$APP_DIR/pomelk" >"$WORK/pomelk.log" 2>&1 &
ours=$!
PIDS+=("$ours")
QT_QPA_PLATFORM=xcb "$build/bench/bare_clock" >"$WORK/bare.log" 2>&1 &
reference=$!
PIDS+=("$reference")
# Each window is waited for half a minute at the most.
await_window() {
    timeout 30 xdotool search --sync --onlyvisible --pid "$1" >/dev/null ||
        fail "timed out after 30 s waiting for the window of $2 (pid $1) to become visible"
}
await_window "$ours" pomelk
await_window "$reference" bare_clock
sleep 3

# Context switches of all threads of a process.
switches() {
    local n=0 key value file
    for file in /proc/"$1"/task/*/status; do
        while read -r key value; do
            [[ $key == *ctxt_switches: ]] && ((n += value))
        done <"$file"
    done
    echo "$n"
}

snapshot "$ours" >"$WORK/ours.0"
snapshot "$reference" >"$WORK/reference.0"
# Sampled ten times a second: the tenths in which a process woke at all tell whether anything
# but the tick wakes it.
ours_last=$(switches "$ours") reference_last=$(switches "$reference")
ours_moments=0 reference_moments=0
end=$((SECONDS + seconds))
while ((SECONDS < end)); do
    sleep 0.1
    n=$(switches "$ours")
    ((n != ours_last)) && ((++ours_moments))
    ours_last=$n
    n=$(switches "$reference")
    ((n != reference_last)) && ((++reference_moments))
    reference_last=$n
done
snapshot "$ours" >"$WORK/ours.1"
snapshot "$reference" >"$WORK/reference.1"

echo "idle for $seconds s (goal: at most 20 ms CPU a minute, only the 5-second tick waking):"
report reference "$WORK/reference.0" "$WORK/reference.1" "$reference_moments"
report ours "$WORK/ours.0" "$WORK/ours.1" "$ours_moments"

# A tick may fall across two tenths of a second, so each may be counted twice.
ours_cpu=$(<"$WORK/ours.cpu") reference_cpu=$(<"$WORK/reference.cpu")
ticks=$(((seconds + 4) / 5))
verdict() { if (($1)); then echo met; else echo missed; fi; }
echo "goal: CPU per idle minute: $ours_cpu ms against bare_clock $reference_cpu ms" \
    "(at most 20 ms): $(verdict "$(awk -v c="$ours_cpu" 'BEGIN { print c <= 20 }')")"
echo "goal: wake-ups while idle: woke at $ours_moments moments in $seconds s against bare_clock" \
    "$reference_moments (only the tick: at most 2 moments for each of $ticks ticks):" \
    "$(verdict "ours_moments <= 2 * ticks")"
