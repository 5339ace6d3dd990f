#!/usr/bin/env bash
# The package holds an installed copy laid out as a desktop program, with its dependencies,
# and passes lintian, desktop-file-validate and appstreamcli.
#   $1: the .deb   $2: the version it must carry
set -euo pipefail
deb=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

field() { dpkg-deb --field "$deb" "$1"; }

[[ "$(field Package)" == pomelk ]] || fail "package name $(field Package)"
[[ "$(field Version)" == "$version" ]] || fail "version $(field Version), not $version"
[[ "$(basename "$deb")" == "pomelk_${version}_amd64.deb" ]] || fail "file name $(basename "$deb")"
depends=$(field Depends)
# dpkg-shlibdeps' share, then what is loaded at run time: SDL2_mixer, Qt's X11 plug-in, and
# a font with Japanese glyphs.
for package in libqt6widgets6 libqt6gui6 libqt6core6 libsdl2-mixer-2.0-0 qt6-qpa-plugins \
    fonts-noto-cjk; do
    [[ ", $depends," == *", $package"[\ ,]* ]] || fail "does not depend on $package: $depends"
done

dpkg-deb --extract "$deb" "$work/root"
root=$work/root
[[ "$(readlink "$root/usr/bin/pomelk")" == ../lib/pomelk/pomelk ]] ||
    fail "usr/bin/pomelk is not a link to the program: $(ls -l "$root/usr/bin")"
[[ "$(ls "$root/usr/lib/pomelk")" == $'AlarmSound.mp3\ninstalled-copy\npomelk' ]] ||
    fail "program folder: $(ls "$root/usr/lib/pomelk")"
for file in usr/share/applications/pomelk.desktop \
    usr/share/metainfo/io.github.pomelk.pomelk.metainfo.xml \
    usr/share/man/man1/pomelk.1.gz usr/share/doc/pomelk/copyright \
    usr/share/doc/pomelk/changelog.gz usr/share/icons/hicolor/scalable/apps/pomelk.svg; do
    [[ -f "$root/$file" ]] || fail "no $file"
done
for size in 16 22 24 32 36 48 64 72 96 128 192 256 512; do
    icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/pomelk.png
    file "$icon" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
        fail "icon ${size}x$size: $(file "$icon")"
done

# Debian's machine-readable copyright file names every library the program links or opens,
# and carries LICENSE's text.
copyright=$root/usr/share/doc/pomelk/copyright
[[ "$(head -n1 "$copyright")" == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ]] ||
    fail "the copyright file is not in the machine-readable form"
for package in $(tr ',' '\n' <<<"$depends" | sed -n 's/^ *\(lib[^ ]*\).*/\1/p'); do
    grep -qw "$package" "$copyright" || fail "the copyright file does not name $package"
done
license=$(dirname "$0")/../../LICENSE
[[ "$(sed -n '/^ Permission/,$p' "$copyright" | sed 's/^ //; s/^\.$//')" == \
    "$(sed -n '/^Permission/,$p' "$license")" ]] || fail "the copyright file's licence is not LICENSE's"

# The installed program finds its libraries in the system's folders only.
! readelf --dynamic "$root/usr/lib/pomelk/pomelk" | grep -E 'RPATH|RUNPATH' ||
    fail "the program carries a library search path"
printed=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/pomelk" --version)
[[ "$printed" == "pomelk $version" ]] || fail "--version of the installed program: $printed"
metainfo=$root/usr/share/metainfo/io.github.pomelk.pomelk.metainfo.xml
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo names another version"

desktop-file-validate "$root/usr/share/applications/pomelk.desktop" ||
    fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" ||
    fail "appstreamcli validate"
lintian --fail-on error "$deb" ||
    fail "lintian reports errors"
echo "ok"
