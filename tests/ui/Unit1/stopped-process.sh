#!/usr/bin/env bash
# A clock process stopped (SIGSTOP) for forty game minutes and continued shows the game time
# that its ticks would have reached, not one minute more than before the stop.
set -euo pipefail
probe=$1
tick_ms=100
out=$(mktemp)
trap 'kill -CONT $pid 2>/dev/null; kill $pid 2>/dev/null; rm -f "$out"' EXIT

QT_QPA_PLATFORM=offscreen "$probe" "$tick_ms" >"$out" 2>/dev/null &
pid=$!
lines() { wc -l <"$out"; }
wait_for_lines() {
    for _ in $(seq 200); do
        (($(lines) >= $1)) && return 0
        sleep 0.05
    done
    echo "FAIL: timed out after 10 s waiting for $1 ticks" >&2
    exit 1
}

wait_for_lines 3
kill -STOP "$pid"
stopped_at=$(lines)
before=$(tail -n1 "$out" | cut -d' ' -f1)
sleep $((40 * tick_ms / 1000))
kill -CONT "$pid"
wait_for_lines $((stopped_at + 1))
after=$(sed -n "$((stopped_at + 1))p" "$out" | cut -d' ' -f1)
gained=$(((after - before + 1440) % 1440))
echo "before the stop: minute $before; first tick after it: minute $after (+$gained)"
((gained >= 38 && gained <= 42)) || { echo "FAIL: expected about +40 game minutes" >&2; exit 1; }
