#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the given number of seconds, 10 by default, starting from its committed
# seeds and what earlier runs found. Stops at the first finding, which is kept under
# build-fuzz/findings/.
#   fuzz/run.sh [SECONDS] [TARGET...]     targets: ini values memo
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
shift || true
targets=("$@")
[[ ${#targets[@]} -eq 0 ]] && targets=(ini values memo)
build=${POMELK_FUZZ_BUILD:-build-fuzz}

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DPOMELK_FUZZ=ON \
    -DPOMELK_GUI=OFF -DPOMELK_WERROR="${POMELK_WERROR:-OFF}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

# Every input is written to a file and saved again: on a RAM disk that costs no disk flushes.
[[ -w /dev/shm ]] && export TMPDIR=/dev/shm
mkdir -p "$build/findings"
for target in "${targets[@]}"; do
    corpus="$build/corpus/$target"
    log="$build/findings/$target.log"
    mkdir -p "$corpus"
    if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$build/findings/$target-" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz_$target: $runs inputs in $seconds s, no finding"
    else
        tail -n 40 "$log"
        echo "fuzz_$target: FINDING, see $log and $build/findings/" >&2
        exit 1
    fi
done
