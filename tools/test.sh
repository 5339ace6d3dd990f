#!/usr/bin/env bash
# Builds Pomelk and runs the whole test suite: the window-free tests under AddressSanitizer
# and UndefinedBehaviorSanitizer first, then a few seconds of each fuzz target, then every test
# of the normal build, then the Windows build's tests under Wine. The Windows build's static Qt
# is built on the first run (half an hour on two cores) and kept under ~/.cache/pomelk/.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh test

jobs=$(nproc)
werror=OFF
[[ "${CI:-}" == true ]] && werror=ON

cmake -S . -B build-sanitize -DPOMELK_SANITIZE=ON -DPOMELK_GUI=OFF \
    -DPOMELK_WERROR="$werror" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ctest -j"$jobs" --output-on-failure)

# Each fuzz target of the file formats for a few seconds, under the sanitizers too.
POMELK_WERROR="$werror" fuzz/run.sh 5

cmake -S . -B build -DPOMELK_WERROR="$werror" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=ON -DPOMELK_BENCHMARKS=ON >/dev/null
cmake --build build -j"$jobs"
# On CI the machine is ours: the package is also installed with apt, started, and removed.
if [[ "${CI:-}" == true && $(id -u) -eq 0 ]]; then
    export POMELK_TEST_APT=1
fi
# Every test runs once, so that a race fails the run; only the real-window tests, which wait on
# window managers, compositors and Wine that answer late when both cores are busy, are run
# again when they fail, up to three times in all.
run_suite() {
    ctest -j"$jobs" --output-on-failure --label-exclude real-window &&
        ctest -j"$jobs" --output-on-failure --label-regex real-window --repeat until-pass:3
}
(cd build && run_suite)

qt=$(tools/windows/build-qt.sh)
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=tools/windows/windows.cmake \
    -DPOMELK_QT_PREFIX="$qt" -DPOMELK_WERROR="$werror" -DPOMELK_BENCHMARKS=OFF >/dev/null
cmake --build build-windows -j"$jobs"
cd build-windows
run_suite
