# SDL2 for the desktop game, under the name pkg-config gives it (PkgConfig::SDL2).
#
# Debian's libSDL2 is linked to every back-end it has: X11, Wayland and libdecor, DRM and
# GBM, ALSA, PulseAudio (and through it libsndfile with FLAC, Vorbis, Opus and LAME),
# libsamplerate, D-Bus. The loader maps all of them, 59 libraries, before main() on every
# start, most of which the game never calls. Built from the same Debian source package
# (same version, Debian's patches, SDL's own choice of back-ends but for two, below), SDL
# loads each back-end when it first uses it; linked statically, the game loads one library
# fewer still.
#
# -DZEPHYRION_SYSTEM_SDL2=ON links the system's libSDL2 instead (as a distribution's
# package would); so does a configure that cannot fetch the source (offline, say) or that
# finds another version there than libsdl2-dev's.
option(ZEPHYRION_SYSTEM_SDL2 "Link the system's SDL2 instead of one built from Debian's source"
       OFF)

# The game compiles against libsdl2-dev's headers, which must be those of the source's
# version.
pkg_check_modules(SDL2_HEADERS REQUIRED sdl2)
if(NOT ZEPHYRION_SYSTEM_SDL2)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/debian-source.sh ${ZEPHYRION_SOURCES} libsdl2
                  RESULT_VARIABLE fetched)
  set(source_version "")
  if(fetched EQUAL 0)
    file(STRINGS ${ZEPHYRION_SOURCES}/libsdl2/include/SDL_version.h version_lines
         REGEX "^#define SDL_(MAJOR_VERSION|MINOR_VERSION|PATCHLEVEL) ")
    string(REGEX REPLACE "[^;]* ([0-9]+)" "\\1" source_version "${version_lines}")
    string(REPLACE ";" "." source_version "${source_version}")
  endif()
  if(NOT source_version STREQUAL SDL2_HEADERS_VERSION)
    message(WARNING "cannot build Debian's SDL2 ${SDL2_HEADERS_VERSION} from its source "
                    "(fetched: '${source_version}'): linking the system's SDL2, which maps all "
                    "its back-ends at every start")
    set(ZEPHYRION_SYSTEM_SDL2 ON)
  endif()
endif()

if(ZEPHYRION_SYSTEM_SDL2)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  return()
endif()

# SDL configures itself (some 20 s of checks, one at a time) and builds while the game
# compiles: the game compiles against the same version's headers from libsdl2-dev, and only
# its programs' links wait for libSDL2.a. The game draws through SDL's software
# framebuffer, which neither Wayland nor KMS/DRM offers (it runs on XWayland): their
# drivers would only be built.
include(ExternalProject)
set(sdl2_library ${CMAKE_BINARY_DIR}/sdl2/libSDL2.a)
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
ExternalProject_Add(sdl2_build
  SOURCE_DIR ${ZEPHYRION_SOURCES}/libsdl2
  BINARY_DIR ${CMAKE_BINARY_DIR}/sdl2
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE} -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}
             "-DCMAKE_C_FLAGS=${CMAKE_C_FLAGS}"
             "-DCMAKE_C_FLAGS_${build_type}=${CMAKE_C_FLAGS_${build_type}}"
             -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_CMAKE_DEBUG_POSTFIX=
             -DSDL_WAYLAND=OFF -DSDL_KMSDRM=OFF
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${sdl2_library})
find_package(Threads REQUIRED)
add_library(zephyrion_sdl2_archive STATIC IMPORTED)
set_target_properties(zephyrion_sdl2_archive PROPERTIES IMPORTED_LOCATION ${sdl2_library})
add_library(zephyrion_sdl2 INTERFACE)
target_include_directories(zephyrion_sdl2 SYSTEM INTERFACE ${SDL2_HEADERS_INCLUDE_DIRS})
target_compile_options(zephyrion_sdl2 INTERFACE ${SDL2_HEADERS_CFLAGS_OTHER})
target_link_libraries(zephyrion_sdl2 INTERFACE zephyrion_sdl2_archive Threads::Threads m
                      ${CMAKE_DL_LIBS})
add_library(PkgConfig::SDL2 ALIAS zephyrion_sdl2)
