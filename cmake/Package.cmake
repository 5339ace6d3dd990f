# The Debian package, built by tools/package.sh: `cpack` in a release build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pomelk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT
    "The Pomelk developers <maintainers@users.noreply.c-seed-0bfc861c.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop clock showing the in-game time of UO")
set(CPACK_PACKAGE_DESCRIPTION
    "A small always-on-top clock for players of the online game UO. It shows the\n"
    "in-game time beside an alarm time, rings a sound and shows a message when the\n"
    "alarm is reached, and keeps a free-text memo. Its window is in Japanese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries the executable links come from dpkg-shlibdeps. SDL2_mixer is opened only when
# an alarm first rings, and the window-system plug-in by Qt itself, so neither shows there;
# the windows' font needs Japanese glyphs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, qt6-qpa-plugins, fonts-noto-cjk")
# Qt's own texts (the memo's context menu) in Japanese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
