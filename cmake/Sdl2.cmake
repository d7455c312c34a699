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
# package would); so does a configure that cannot fetch the source (offline, say).
option(ZEPHYRION_SYSTEM_SDL2 "Link the system's SDL2 instead of one built from Debian's source"
       OFF)

if(NOT ZEPHYRION_SYSTEM_SDL2)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/scripts/debian-source.sh ${ZEPHYRION_SOURCES} libsdl2
                  RESULT_VARIABLE fetched)
  if(NOT fetched EQUAL 0)
    message(WARNING "cannot fetch Debian's SDL2 source: linking the system's SDL2, "
                    "which maps all its back-ends at every start")
    set(ZEPHYRION_SYSTEM_SDL2 ON)
  endif()
endif()

if(ZEPHYRION_SYSTEM_SDL2)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  return()
endif()

set(SDL_SHARED OFF CACHE BOOL "" FORCE)
set(SDL_STATIC ON CACHE BOOL "" FORCE)
set(SDL_TEST OFF CACHE BOOL "" FORCE)
# The game draws through SDL's software framebuffer, which neither Wayland nor KMS/DRM
# offers (it runs on XWayland): their drivers would only be built.
set(SDL_WAYLAND OFF CACHE BOOL "" FORCE)
set(SDL_KMSDRM OFF CACHE BOOL "" FORCE)
# SYSTEM: the game's warnings are not turned on SDL's headers.
add_subdirectory(${ZEPHYRION_SOURCES}/libsdl2 ${CMAKE_BINARY_DIR}/sdl2 EXCLUDE_FROM_ALL SYSTEM)
add_library(PkgConfig::SDL2 ALIAS SDL2-static)
