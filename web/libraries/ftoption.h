/* FreeType's options in the web build: its defaults, without the compression libraries
   and SVG glyphs, which a plain TrueType font never needs. */
#ifndef ZEPHYRION_FTOPTION_H_
#define ZEPHYRION_FTOPTION_H_

#include <freetype/config/ftoption.h>

#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_SVG

#endif
