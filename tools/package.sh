#!/usr/bin/env bash
# Builds a release of Pomelk without its tests and makes the Debian package
# dist/pomelk_<version>_amd64.deb with CPack.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh package
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DPOMELK_BENCHMARKS=OFF >/dev/null
cmake --build build-package -j"$(nproc)"
(cd build-package && cpack -B "$PWD/../dist" >/dev/null)
rm -rf dist/_CPack_Packages
ls dist/pomelk_*_amd64.deb
