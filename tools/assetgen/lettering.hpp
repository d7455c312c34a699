// The game's own display lettering: capitals, digits and a few signs drawn as strokes on a
// 4 x 6 grid, so the screens look the same on every machine whatever fonts it has.
#pragma once

#include <cairo.h>

#include <string_view>

#include "tools/assetgen/draw.hpp"

namespace zephyrion::assetgen {

struct LetterStyle {
  double height;       // cap height in pixels
  double stroke;       // line width in pixels
  double spacing = 0;  // extra room between letters, in pixels
};

double TextWidth(std::string_view text, const LetterStyle& style);

// Adds the strokes of `text` to the current path, the top left of the first letter at (x, top).
// Letters that the lettering does not know leave a gap.
void TraceText(cairo_t* cr, std::string_view text, double x, double top, const LetterStyle& style);

// Lettering centred on centreX: a halo in glow, then the strokes in ink.
void DrawCentredText(cairo_t* cr, std::string_view text, double centreX, double top,
                     const LetterStyle& style, Colour ink, Colour glow);

}  // namespace zephyrion::assetgen
