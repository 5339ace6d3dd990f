#!/usr/bin/env bash
# Builds Pomelk, without its tests, and starts the clock.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DPOMELK_BENCHMARKS=OFF >/dev/null
cmake --build build -j"$(nproc)" --target pomelk
exec build/app/pomelk
