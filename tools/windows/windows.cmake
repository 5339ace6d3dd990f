# Cross-builds Pomelk for Windows x86-64 and runs its test programs under Wine:
#   cmake -B build-windows -G Ninja \
#       -DCMAKE_TOOLCHAIN_FILE=tools/windows/windows.cmake \
#       -DPOMELK_QT_PREFIX="$(tools/windows/build-qt.sh)"
# POMELK_QT_PREFIX is the static Qt for MinGW that build-qt.sh makes; its moc, rcc and uic
# are the host's, from Debian's qt6-base-dev-tools of the same version.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)

# try_compile projects read the toolchain file again, without the cache: pass it on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES POMELK_QT_PREFIX)
if(NOT POMELK_QT_PREFIX)
    message(FATAL_ERROR "POMELK_QT_PREFIX must name the Qt that tools/windows/build-qt.sh built")
endif()
# Qt's package files are found only under a find root, so the prefix is one as well.
list(APPEND CMAKE_FIND_ROOT_PATH ${POMELK_QT_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${POMELK_QT_PREFIX})
set(QT_HOST_PATH /usr)
# The C and C++ runtimes and the threads library are linked in as well, as Qt was built: the
# programs need no DLL but the system's.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# CTest and GoogleTest's test discovery start the Windows programs through Wine. The Wine
# prefix lives in the build folder; delete it for a fresh one. CMake 3.25's test discovery
# takes the emulator as one program without arguments, so the build folder gets a wrapper of
# its own that names the prefix.
set(pomelk_wine_run ${CMAKE_BINARY_DIR}/wine-run)
file(WRITE ${pomelk_wine_run} "#!/bin/sh
exec '${CMAKE_CURRENT_LIST_DIR}/wine-run.sh' '${CMAKE_BINARY_DIR}/wineprefix' \"$@\"
")
file(CHMOD ${pomelk_wine_run} FILE_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${pomelk_wine_run})
