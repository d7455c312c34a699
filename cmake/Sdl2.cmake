# SDL2 for the desktop game, under the name pkg-config gives it (PkgConfig::SDL2).
#
# By default the game links the system's libSDL2, as a distribution's package does: it
# gets the distribution's security updates, and configuring never touches the network.
#
# -DZEPHYRION_BUNDLED_SDL2=ON (what `make run` and `make bench` build) links one built from
# Debian's own source package of the same version instead. Debian's libSDL2 is linked to
# every back-end it has: X11, Wayland and libdecor, DRM and GBM, ALSA, PulseAudio (and
# through it libsndfile with FLAC, Vorbis, Opus and LAME), libsamplerate, D-Bus. The loader
# maps all of them, 59 libraries, before main() on every start, most of which the game
# never calls. Built from the same source (same version, Debian's patches, SDL's own choice
# of back-ends but for two, below), SDL loads each back-end when it first uses it; linked
# statically, the game loads one library fewer still. The source must already be unpacked
# in ZEPHYRION_SOURCES/libsdl2 (`make sources`, which runs scripts/debian-source.sh); without
# it, the configure warns and links the system's SDL2.
option(ZEPHYRION_BUNDLED_SDL2
       "Link an SDL2 built from Debian's source of the system's version (make sources fetches it)"
       OFF)

if(NOT ZEPHYRION_BUNDLED_SDL2)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  return()
endif()

# The game compiles against libsdl2-dev's headers: the library is built from the source of
# the same Debian version, which scripts/debian-source.sh records in versions.txt. A fetch
# of another version reconfigures the build.
pkg_check_modules(SDL2_HEADERS REQUIRED sdl2)
execute_process(COMMAND dpkg-query -W -f=\${source:Version} libsdl2-dev
                OUTPUT_VARIABLE debian_version OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(sources_record ${ZEPHYRION_SOURCES}/versions.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources_record})
set(unpacked_version "")
if(EXISTS ${sources_record} AND EXISTS ${ZEPHYRION_SOURCES}/libsdl2/.unpacked)
  file(STRINGS ${sources_record} unpacked_version REGEX "^libsdl2 ")
  string(REPLACE "libsdl2 " "" unpacked_version "${unpacked_version}")
endif()
if(NOT debian_version MATCHES "^([0-9]+:)?${SDL2_HEADERS_VERSION}[+~-]")
  set(missing "pkg-config finds SDL2 ${SDL2_HEADERS_VERSION}, but Debian's libsdl2-dev is "
              "'${debian_version}' (scripts/install-deps.sh installs it)")
elseif(NOT unpacked_version STREQUAL debian_version)
  set(missing "${ZEPHYRION_SOURCES} holds no source of libsdl2 ${debian_version}, the "
              "version of libsdl2-dev (`scripts/debian-source.sh ${ZEPHYRION_SOURCES} "
              "libsdl2=${debian_version}` fetches it; `make sources` does)")
endif()
if(DEFINED missing)
  string(CONCAT missing ${missing})
  message(WARNING "${missing}: linking the system's SDL2 instead")
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  return()
endif()

# SDL configures itself (some 20 s of checks, one at a time) and builds while the game
# compiles: the game compiles against the same version's headers from libsdl2-dev, and only
# its programs' links wait for libSDL2.a. The game draws through SDL's software
# framebuffer, which neither Wayland nor KMS/DRM offers (it runs on XWayland): their
# drivers would only be built. Each version builds in a folder of its own: the unpacked
# files keep the dates of their release, older than the objects of the last version built.
include(ExternalProject)
set(sdl2_binary_dir ${CMAKE_BINARY_DIR}/sdl2-${debian_version})
set(sdl2_library ${sdl2_binary_dir}/libSDL2.a)
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
ExternalProject_Add(sdl2_build
  SOURCE_DIR ${ZEPHYRION_SOURCES}/libsdl2
  BINARY_DIR ${sdl2_binary_dir}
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
