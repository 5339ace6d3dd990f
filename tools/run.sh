#!/usr/bin/env bash
# Builds Pomelk and starts the clock.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target pomelk
exec build/app/pomelk
