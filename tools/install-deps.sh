#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Pomelk need.
# Installs only what is missing, so a second run changes nothing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    qt6-base-dev libsdl2-mixer-dev libgtest-dev
    fonts-noto-cjk tzdata
    # real-window tests and screenshots
    xvfb xauth openbox xdotool x11-utils imagemagick
    # fuzzing and the settings-file benchmark's reference parser
    clang libclang-rt-14-dev libinih-dev
)

missing=()
for p in "${packages[@]}"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
