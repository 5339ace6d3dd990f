# Testing a cross build: the test programs run through CMAKE_CROSSCOMPILING_EMULATOR.

# GoogleTest built with the tests from Debian's source of it (package googletest), which names
# its targets GTest::gtest and GTest::gtest_main as its installed package does: Debian ships
# the library only for its own system.
set(POMELK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source folder")
set(BUILD_GMOCK OFF CACHE BOOL "")
set(INSTALL_GTEST OFF CACHE BOOL "")
add_subdirectory(${POMELK_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The emulator readies itself now (Wine makes its prefix, which takes a while), so that the
# test discovery after each build does not run out of time waiting for it.
execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} COMMAND_ERROR_IS_FATAL ANY)

# The widget tests run on Qt's offscreen platform, which on Windows reads its fonts from the
# folder "fonts" under Qt's library folder, as qt.conf beside the test programs names it: there
# they find the fonts the Linux tests use. Wine shows the host's files on drive Z:.
set(pomelk_test_qt ${CMAKE_BINARY_DIR}/test-qt)
file(MAKE_DIRECTORY ${pomelk_test_qt}/lib/fonts)
foreach(font /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
             /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
             /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
             /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
    get_filename_component(name ${font} NAME)
    file(CREATE_LINK ${font} ${pomelk_test_qt}/lib/fonts/${name} SYMBOLIC)
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\nPrefix=Z:${pomelk_test_qt}\n")
