# Warnings for every target of ours; POMELK_WERROR turns them into errors (CI sets it).
option(POMELK_WERROR "Treat compiler warnings as errors" OFF)

add_library(pomelk_warnings INTERFACE)
target_compile_options(pomelk_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wformat=2 -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<BOOL:${POMELK_WERROR}>:-Werror>)
# Every conversion between bytes and text is spelled out.
target_compile_definitions(pomelk_warnings INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII)
