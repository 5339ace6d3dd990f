#!/usr/bin/env bash
# Installs the Debian 12 packages that Pomelk needs, only those that are missing, so a second
# run changes nothing.
#   tools/install-deps.sh run        building and running the clock
#   tools/install-deps.sh package    and building the Debian package
#   tools/install-deps.sh [test]     and everything the tests, benchmarks and fuzzers need,
#                                    the Windows build and its tests under Wine among them
set -euo pipefail

run=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-qpa-plugins libxcb1-dev libsdl2-mixer-dev
    # the windows' Japanese font, Qt's own texts in Japanese, local time
    fonts-noto-cjk qt6-translations-l10n tzdata
)
package=(
    "${run[@]}"
    # dpkg-shlibdeps for the package's dependencies
    dpkg-dev file
)
test=(
    "${package[@]}"
    libgtest-dev
    # Qt's own session-manager request, sent from a test
    qt6-base-private-dev
    # a session manager of the tests' own, which logs the clock out through XSMP
    libsm-dev
    # real-window tests and screenshots
    xvfb xauth openbox metacity xfwm4 fluxbox xdotool x11-utils imagemagick wmctrl
    # two monitors of different scales: Xorg's dummy driver, its outputs switched on by xrandr
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
    # desktop colour schemes, dark ones among them, as many Linux desktops set Qt's palette
    qt6ct
    # the same under GNOME's and KDE's compositors, with pointer input through them, and the
    # clock once as a native Wayland client
    mutter xwayland kwin-wayland kwin-style-breeze dbus python3-dbus
    plasma-wayland-protocols libwayland-dev qt6-wayland
    # a wall clock of the tests' own choosing
    libfaketime
    # checks of the package
    lintian appstream desktop-file-utils
    # a USB stick's file system for the store and real-process tests: exFAT through FUSE
    exfatprogs exfat-fuse
    # fuzzing and the settings-file benchmark's reference parser
    clang libclang-rt-14-dev libinih-dev
    # the Windows build: the MinGW-w64 compilers and Ninja for it and for the static Qt
    # (tools/windows/build-qt.sh), GoogleTest's source to build for Windows, Wine to run the
    # tests, the GStreamer decoders through which Wine plays MP3
    g++-mingw-w64-x86-64-posix ninja-build qt6-base-dev-tools xz-utils
    googletest wine64 gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    # the Windows zip and installer, and their third-party notices (tools/windows/notices.py)
    zip nsis python3
)
case "${1:-test}" in
run) packages=("${run[@]}") ;;
package) packages=("${package[@]}") ;;
test) packages=("${test[@]}") ;;
*)
    echo "usage: $0 [run|package|test]" >&2
    exit 2
    ;;
esac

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
