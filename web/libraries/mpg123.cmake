# libmpg123 for the browser, from Debian's source package (mpg123): its portable decoder,
# built from the file list that its own build uses for that decoder, with the
# configuration of mpg123_config.h instead of a configure run.
set(mpg123_dir ${ZEPHYRION_SOURCES}/mpg123)
set(mpg123_generated ${CMAKE_BINARY_DIR}/mpg123)

file(READ ${mpg123_dir}/configure.ac mpg123_configure)
string(REGEX MATCH "API_VERSION=([0-9]+)" _ "${mpg123_configure}")
set(API_VERSION ${CMAKE_MATCH_1})
string(REGEX MATCH "AC_INIT\\(\\[mpg123\\], \\[([0-9.]+)\\]" _ "${mpg123_configure}")
set(PACKAGE_VERSION ${CMAKE_MATCH_1})
set(INCLUDE_STDLIB_H "#include <stdlib.h>")
set(INCLUDE_SYS_TYPE_H "#include <sys/types.h>")
set(BUILD_NO_LARGENAME 1)
configure_file(${mpg123_dir}/src/libmpg123/mpg123.h.in ${ZEPHYRION_WEB_INCLUDE}/mpg123.h @ONLY)
file(COPY ${mpg123_dir}/src/libmpg123/fmt123.h DESTINATION ${ZEPHYRION_WEB_INCLUDE})
configure_file(${CMAKE_CURRENT_LIST_DIR}/mpg123_config.h ${mpg123_generated}/config.h COPYONLY)

set(mpg123_sources
  libmpg123/parse.c libmpg123/frame.c libmpg123/format.c libmpg123/dct64.c
  libmpg123/equalizer.c libmpg123/id3.c libmpg123/optimize.c libmpg123/readers.c
  libmpg123/tabinit.c libmpg123/libmpg123.c libmpg123/index.c libmpg123/layer3.c
  libmpg123/ntom.c libmpg123/synth.c libmpg123/stringbuf.c
  compat/compat.c compat/compat_str.c
)
list(TRANSFORM mpg123_sources PREPEND ${mpg123_dir}/src/)

add_library(web_mpg123 STATIC ${mpg123_sources})
target_include_directories(web_mpg123 SYSTEM PUBLIC ${ZEPHYRION_WEB_INCLUDE})
target_include_directories(web_mpg123 PRIVATE
  ${mpg123_generated} ${mpg123_dir}/src ${mpg123_dir}/src/libmpg123 ${mpg123_dir}/src/compat)
target_compile_definitions(web_mpg123 PRIVATE HAVE_CONFIG_H)
target_compile_options(web_mpg123 PRIVATE -w)
