#!/usr/bin/env bash
# Builds a release of Pomelk and installs it for the current user with cmake --install:
# the program under PREFIX/lib/pomelk, the command PREFIX/bin/pomelk, the menu entry, icons,
# metainfo and manual page under PREFIX/share.
#   tools/install.sh [PREFIX]     PREFIX defaults to ~/.local
set -euo pipefail
cd "$(dirname "$0")/.."

prefix=$(realpath -m "${1:-$HOME/.local}")

tools/install-deps.sh run
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DPOMELK_BENCHMARKS=OFF >/dev/null
cmake --build build-release -j"$(nproc)"
cmake --install build-release --prefix "$prefix" --strip
# The menu may not search PREFIX/bin.
sed -i "s|^Exec=.*|Exec=\"$prefix/bin/pomelk\"|" "$prefix/share/applications/pomelk.desktop"
echo "Installed under $prefix; start it from the menu or with $prefix/bin/pomelk"
