#!/usr/bin/env bash
# Builds the static Qt for Windows x86-64 that the Windows build of Pomelk links, from Debian's
# own qt6-base source package with Debian's MinGW-w64 compilers, and the host tools (moc, rcc,
# uic) of Debian's qt6-base-dev-tools of the same version. The build takes about half an hour
# on two cores, so its install is kept under ~/.cache/pomelk/, in a folder named by a hash of
# everything that goes into it; a later run with the same inputs only prints that folder.
# Beside the install, in notices/, it keeps what the third-party notices of a program linking
# this Qt cite from the source package (tools/windows/notices.py).
#   tools/windows/build-qt.sh          builds it if needed and prints the prefix
# Environment: POMELK_CACHE (default ~/.cache/pomelk), POMELK_QT_JOBS (default: all cores).
set -euo pipefail

# Only the prefix goes to standard output; everything else to standard error.
exec 3>&1 1>&2

here=$(cd "$(dirname "$0")" && pwd)
cache=${POMELK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pomelk}
jobs=${POMELK_QT_JOBS:-$(nproc)}

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)

# apt waits for another apt or dpkg that holds its locks instead of failing at once.
apt_get() {
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -o DPkg::Lock::Timeout=1800 "$@"
}

tools=(g++-mingw-w64-x86-64-posix qt6-base-dev-tools ninja-build cmake dpkg-dev xz-utils python3)
missing=()
for p in "${tools[@]}"; do
    if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != "install ok installed" ]]; then
        missing+=("$p")
    fi
done
if [[ ${#missing[@]} -gt 0 ]]; then
    apt_get update
    apt_get install -y --no-install-recommends "${missing[@]}"
fi

# The host tools and the source must be the same Qt: the source version is the installed one.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)

# The configure line: what the clock uses of Qt and nothing else. Tablet events are off
# because Debian's repack of the source leaves out the Wintab header they need.
configure_args=(
    -xplatform win32-g++ -qt-host-path /usr
    -static -static-runtime -release
    -nomake examples -nomake tests
    -no-dbus -no-opengl -no-feature-vulkan -no-feature-tabletevent
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-xml
    -no-feature-concurrent -no-feature-qmake
    -no-zstd -qt-zlib -qt-pcre -qt-libpng -no-libjpeg -qt-freetype -qt-harfbuzz -no-icu
    -- -G Ninja
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

# Everything that changes the result names the cache folder: the source, the configure line,
# the toolchain file's text (not its path: every clone shares the cache) and the versions of
# the compilers, binutils, CMake and Ninja.
inputs() {
    echo "qt6-base $qt_version"
    printf '%s\n' "${configure_args[@]}"
    cat "$here/mingw-w64.cmake"
    dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix \
        binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev cmake ninja-build
}
key=$(inputs | sha256sum | cut -c1-16)
upstream=${qt_version%%+*}
prefix=$cache/qt-$upstream-mingw64-$key

if [[ -e $prefix/.complete && -e $prefix/notices/.complete ]]; then
    echo "$prefix" >&3
    exit 0
fi
# One build at a time in the cache folder; a second run waits and then finds the first's.
mkdir -p "$cache"
exec 9>"$cache/build-qt.lock"
flock 9

work=$cache/work-$key
src=$work/source
# Unpacks the source package into $src, unless it is there from an interrupted run.
fetch_source() {
    # The source package needs deb-src entries. Debian 12 writes its sources in deb822 form;
    # the source entries are added beside them, in a file of their own, for the same archives.
    if [[ -z "$(apt-cache showsrc qt6-base 2>/dev/null)" ]]; then
        if [[ -e /etc/apt/sources.list.d/debian.sources ]]; then
            sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
                "${sudo[@]}" tee /etc/apt/sources.list.d/pomelk-deb-src.sources >/dev/null
        else
            sed -n -e 's/^deb /deb-src /p' /etc/apt/sources.list |
                "${sudo[@]}" tee /etc/apt/sources.list.d/pomelk-deb-src.list >/dev/null
        fi
        apt_get update
    fi
    mkdir -p "$work"
    cd "$work"
    if [[ ! -e $src/.unpacked ]]; then
        rm -rf "$src" "$work"/qt6-base[-_]*
        apt-get source --only-source "qt6-base=$qt_version"
        mv "$work"/qt6-base-*/ "$src"
        touch "$src/.unpacked"
    fi
}

keep_notices() {
    python3 "$here/notices.py" keep "$src" "$prefix/notices" qt6-base "$qt_version" \
        "${configure_args[@]}"
}

# The source and the build folder are several gigabytes that nothing reads again.
remove_work() {
    cd "$cache"
    rm -rf "$work"
}

# A Qt built before its notices were kept gets them from the same source, unbuilt.
if [[ -e $prefix/.complete ]]; then
    if [[ ! -e $prefix/notices/.complete ]]; then
        fetch_source
        keep_notices
        remove_work
    fi
    echo "$prefix" >&3
    exit 0
fi

fetch_source

# A half-done build from an earlier run goes on where it stopped.
build=$work/build
mkdir -p "$build"
cd "$build"
if [[ ! -e build.ninja ]]; then
    "$src/configure" -prefix "$prefix" "${configure_args[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64.cmake"
fi
start=$(date +%s)
cmake --build . --parallel "$jobs"
rm -rf "$prefix"
cmake --install . --prefix "$prefix"
keep_notices
touch "$prefix/.complete"
echo "Qt built in $(($(date +%s) - start)) s, $(du -sh "$prefix" | cut -f1) installed" >&2
remove_work
echo "$prefix" >&3
