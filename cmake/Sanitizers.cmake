# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build tree.
option(POMELK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(POMELK_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
