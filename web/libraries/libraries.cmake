# The libraries of the web build, compiled with emcc from Debian's source packages. The
# sources are fetched once (scripts/debian-source.sh, into ZEPHYRION_SOURCES) and stay out
# of the repository; each library is built from an explicit list of its files, with only
# the parts the game uses.
# Debian's emcc is a Python program for Debian's python3 (another python3 first on the
# path, such as pyenv's shim, only slows every compile down), and runs node for its
# JavaScript passes: Debian keeps node's acorn outside node's path.
set(emcc_environment "${CMAKE_COMMAND} -E env EMSDK_PYTHON=/usr/bin/python3")
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "${emcc_environment}")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${emcc_environment} NODE_PATH=/usr/share/nodejs")

set(ZEPHYRION_WEB_INCLUDE ${CMAKE_BINARY_DIR}/include)

execute_process(
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/debian-source.sh ${ZEPHYRION_SOURCES}
          libsdl2 freetype mpg123 libstb zlib
  RESULT_VARIABLE fetched)
if(NOT fetched EQUAL 0)
  message(FATAL_ERROR "cannot fetch the Debian source packages of the web build")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/sdl2.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/freetype.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/mpg123.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/stb.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/zlib.cmake)

# Under the names pkg-config and CMake's FindZLIB give the desktop's libraries.
foreach(pair SDL2:web_sdl2 FREETYPE:web_freetype MPG123:web_mpg123)
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 name)
  list(GET pair 1 library)
  add_library(PkgConfig::${name} INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::${name} INTERFACE ${library})
endforeach()
add_library(ZLIB::ZLIB INTERFACE IMPORTED)
target_link_libraries(ZLIB::ZLIB INTERFACE web_zlib)
