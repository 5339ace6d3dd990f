#!/usr/bin/env bash
# Builds a release of Pomelk for Windows x86-64 and makes what a Windows user gets, in dist/:
#   pomelk-<version>-windows-x64/            the portable folder, and the same as a .zip
#   pomelk-<version>-windows-x64-setup.exe   the installer (NSIS)
# The first run builds the static Qt (tools/windows/build-qt.sh), which takes half an hour.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh test
qt=$(tools/windows/build-qt.sh)
build=build-windows-release
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=tools/windows/windows.cmake \
    -DPOMELK_QT_PREFIX="$qt" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DPOMELK_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
tools/windows/pack.sh "$build/Pomelk.exe" dist | xargs ls -ld
