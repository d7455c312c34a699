# zephyrion_precompile_standard_headers(TARGETS...): each of the targets precompiles the
# standard headers that most of the game includes. Parsing them is most of what a source of
# the game costs to build: about 1.3 of 2 s with GCC at -O2, 1.5 of 2 s with clang and the
# sanitizers. scripts/lint.py checks each source without them, so that every source still
# has to include what it uses. A source built with options of its own (another optimisation)
# parses them itself: a precompiled header holds one set of options.
# The web build precompiles the same list once for all its libraries.
set(ZEPHYRION_STANDARD_HEADERS
  <algorithm> <array> <cmath> <cstdint> <cstdlib> <filesystem> <functional> <iostream> <map>
  <memory> <optional> <span> <stdexcept> <string> <string_view> <unordered_map> <vector>)

function(zephyrion_precompile_standard_headers)
  if(EMSCRIPTEN)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} PRIVATE ${ZEPHYRION_STANDARD_HEADERS})
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${folder})
      get_source_file_property(options ${source} TARGET_DIRECTORY ${target} COMPILE_OPTIONS)
      if(options)
        set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endforeach()
endfunction()
