#!/usr/bin/env bash
# Builds the benchmarks (Release) and prints every figure: start-up, idle cost, the settings
# file, the memo at scale, the GUI thread's stalls while the memo is held, and tick accuracy
# last, as it takes 30 minutes. Ends with one line for each goal: the figure, the reference, the
# ratio, and whether it is met.
#   bench/run.sh            the full runs behind the figures in bench/README.md
#   bench/run.sh --quick    short runs, a few minutes in all
set -euo pipefail
cd "$(dirname "$0")/.."
build=${POMELK_BENCH_BUILD:-build-bench}

if [[ "${1:-}" == --quick ]]; then
    startup_runs=11 idle_seconds=10 ini_runs=5 memo_runs=3 held_seconds=8 ticks=12
else
    startup_runs=21 idle_seconds=60 ini_runs=21 memo_runs=9 held_seconds=20 ticks=360
fi

tools/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" \
    --target pomelk bare_clock startup_probe stall_probe tick_drift ini_scale memo_scale >/dev/null

# The Windows build, for its start-up under Wine (the first run builds its static Qt).
qt=$(tools/windows/build-qt.sh)
cmake -S . -B "$build-windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE=tools/windows/windows.cmake \
    -DPOMELK_QT_PREFIX="$qt" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DPOMELK_BENCHMARKS=ON >/dev/null
cmake --build "$build-windows" -j"$(nproc)" --target pomelk bare_clock >/dev/null

log=$(mktemp)
trap 'rm -f "$log"' EXIT
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)" | tee "$log"
{
    echo "== Start-up"
    bench/startup.sh "$build" "$startup_runs"
    echo
    echo "== Start-up of the Windows build under Wine"
    bench/startup-windows.sh "$build" "$build-windows" "$startup_runs"
    echo
    echo "== Idle cost"
    bench/idle.sh "$build" "$idle_seconds"
    echo
    echo "== Settings file"
    "$build/bench/ini_scale" "$ini_runs"
    echo
    echo "== Memo at scale"
    runtime=$(mktemp -d)
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" "$build/bench/memo_scale" "$memo_runs" 10
    rm -rf "$runtime"
    echo
    echo "== The GUI thread while another program holds the memo"
    bench/held-memo.sh "$build" "$held_seconds"
    echo
    echo "== Tick accuracy"
    bench/ticks.sh "$build" "$ticks"
} 2>&1 | tee -a "$log"
echo
echo "== Goals (load average at the end: $(cut -d' ' -f1-3 /proc/loadavg))"
grep '^goal: ' "$log" | sed 's/^goal: //'
