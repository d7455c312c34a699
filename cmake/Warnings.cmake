# Warnings every target of the project is built with. The presets turn them into errors
# (ZEPHYRION_WERROR), so that a warning fails the build and the tests; a plain configure
# leaves them warnings, as a newer compiler may find new ones.
option(ZEPHYRION_WERROR "Treat compiler warnings as errors" OFF)

function(zephyrion_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wpedantic
    $<$<COMPILE_LANGUAGE:CXX>:-Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual>
    $<$<BOOL:${ZEPHYRION_WERROR}>:-Werror>)
endfunction()
