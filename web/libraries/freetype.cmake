# FreeType for the browser, from Debian's source package: the base, the TrueType driver,
# the anti-aliasing rasterizer and the auto-hinter (the modules of ftmodule.h), as
# FreeType's own notes on a build without its build system describe.
set(freetype_dir ${ZEPHYRION_SOURCES}/freetype)

set(freetype_sources
  base/ftsystem.c base/ftinit.c base/ftdebug.c base/ftbase.c base/ftbbox.c base/ftglyph.c
  base/ftbitmap.c
  autofit/autofit.c psnames/psnames.c sfnt/sfnt.c smooth/smooth.c truetype/truetype.c
)
list(TRANSFORM freetype_sources PREPEND ${freetype_dir}/src/)

add_library(web_freetype STATIC ${freetype_sources})
target_include_directories(web_freetype SYSTEM PUBLIC ${freetype_dir}/include)
target_include_directories(web_freetype PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(web_freetype PRIVATE
  FT2_BUILD_LIBRARY "FT_CONFIG_OPTIONS_H=<ftoption.h>" "FT_CONFIG_MODULES_H=<ftmodule.h>")
target_compile_options(web_freetype PRIVATE -w)
