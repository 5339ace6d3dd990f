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
