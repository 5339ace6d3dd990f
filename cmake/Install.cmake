# Where an installed copy puts its files: the program's folder (the executable and the alarm
# sound it looks for beside it) under lib/pomelk with a link to it in bin, and what the
# desktop needs to list and describe it. The settings and memo files are not installed: an
# installed copy keeps them in each user's data folder.
set(POMELK_INSTALL_PROGRAMDIR "lib/pomelk" CACHE PATH
    "The program's folder, for the executable and its alarm sound")

install(TARGETS pomelk RUNTIME DESTINATION ${POMELK_INSTALL_PROGRAMDIR})
install(FILES res/AlarmSound.mp3 DESTINATION ${POMELK_INSTALL_PROGRAMDIR})
# Tells the installed program from a portable copy: it never writes into its own folder, not
# even when root starts it.
install(FILES res/installed-copy DESTINATION ${POMELK_INSTALL_PROGRAMDIR})

# The link in bin is relative, so the installed tree can be moved as a whole.
file(RELATIVE_PATH pomelk_link_target /${CMAKE_INSTALL_BINDIR} /${POMELK_INSTALL_PROGRAMDIR}/pomelk)
file(CREATE_LINK ${pomelk_link_target} ${CMAKE_BINARY_DIR}/pomelk-link SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/pomelk-link DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME pomelk)

install(FILES res/pomelk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 36 48 64 72 96 128 192 256 512)
    install(FILES res/icons/app-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME pomelk.png)
endforeach()
install(FILES res/icons/app.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME pomelk.svg)

# The version in the metainfo, the man page and the changelog is the project's.
set(pomelk_metainfo ${CMAKE_BINARY_DIR}/io.github.pomelk.pomelk.metainfo.xml)
configure_file(res/io.github.pomelk.pomelk.metainfo.xml.in ${pomelk_metainfo} @ONLY)
install(FILES ${pomelk_metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and changelogs are installed compressed, without a time stamp in the header.
set(pomelk_compressed)
foreach(page pomelk.1 changelog)
    configure_file(res/${page}.in ${CMAKE_BINARY_DIR}/${page} @ONLY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${page}.gz
                       COMMAND gzip -9 -n -c ${page} > ${page}.gz
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       DEPENDS ${CMAKE_BINARY_DIR}/${page})
    list(APPEND pomelk_compressed ${CMAKE_BINARY_DIR}/${page}.gz)
endforeach()
add_custom_target(pomelk_compressed_docs ALL DEPENDS ${pomelk_compressed})
install(FILES ${CMAKE_BINARY_DIR}/pomelk.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian's machine-readable copyright file, with the licence's text from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE pomelk_license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(REGEX REPLACE "^.*\n\n(Permission)" "\\1" pomelk_license "${pomelk_license}")
string(STRIP "${pomelk_license}" pomelk_license)
string(REPLACE "\n\n" "\n.\n" pomelk_license "${pomelk_license}")
string(REPLACE "\n" "\n " POMELK_LICENSE_TEXT " ${pomelk_license}")
configure_file(res/debian-copyright.in ${CMAKE_BINARY_DIR}/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
