#!/usr/bin/env bash
# Builds Pomelk and installs it for the current user: the program and its alarm sound into a
# folder the user can write (the settings and memo files are kept beside the program), and a
# menu entry with the icon.
#   tools/install.sh [FOLDER]     FOLDER defaults to ~/.local/share/pomelk
set -euo pipefail
cd "$(dirname "$0")/.."

folder=$(realpath -m "${1:-$HOME/.local/share/pomelk}")
data=${XDG_DATA_HOME:-$HOME/.local/share}

tools/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-release -j"$(nproc)" --target pomelk
cmake --install build-release --prefix "$folder"

mkdir -p "$data/applications"
sed "s|^Exec=.*|Exec=\"$folder/pomelk\"|" res/pomelk.desktop >"$data/applications/pomelk.desktop"
for size in 16 32 48 64 128 256; do
    mkdir -p "$data/icons/hicolor/${size}x${size}/apps"
    cp "res/icons/app-$size.png" "$data/icons/hicolor/${size}x${size}/apps/pomelk.png"
done
echo "Installed in $folder; start it from the menu or with $folder/pomelk"
