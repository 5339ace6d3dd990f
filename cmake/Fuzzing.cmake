# libFuzzer targets under AddressSanitizer and UndefinedBehaviorSanitizer. Needs clang; the
# whole tree is instrumented, so the fuzzers see the coverage of the code they drive.
option(POMELK_FUZZ "Build the fuzz targets (clang only)" OFF)

if(POMELK_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "POMELK_FUZZ needs clang: -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
