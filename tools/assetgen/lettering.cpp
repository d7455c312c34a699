/*
 * Turns text into line strokes on a small grid and paints them with cairo. GlyphFor supplies a
 * character's strokes in grid units, Scale converts them to pixels, and TraceText adds them to the
 * current path without painting. DrawCentredText uses TextWidth to find the left edge, then traces
 * and strokes the text three times, from wide halo to narrow ink. TextWidth and TraceText must use
 * the same advance, or centred text drifts to one side.
 */
#include "tools/assetgen/lettering.hpp"

#include <array>
#include <vector>

namespace zephyrion::assetgen {
namespace {

// Grid units: each letter cell is 4 wide and 6 high, followed by a gap of 1.6, so the gap grows
// with the letter height.
constexpr double kGridWidth = 4, kGridHeight = 6, kGap = 1.6;

using Stroke = std::vector<Point>;
using Glyph = std::vector<Stroke>;

// Repeats its first point to close the loop, since TraceText draws only the segments listed.
// Shared by O, Q and 0, so a change here alters all three.
const Stroke kRing = {{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}};
const Stroke kBowl = {{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {0, 3}};

// Points run from (0, 0) at the top left, with y downwards. Each inner list is one unbroken pen
// stroke and needs at least one point, because TraceText reads its front.
Glyph GlyphFor(char c) {
  switch (c) {
    case 'A':
      return {{{0, 6}, {0, 2}, {2, 0}, {4, 2}, {4, 6}}, {{0, 4}, {4, 4}}};
    case 'B':
      return {
          {{0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}}};
    case 'C':
      return {{{4, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {4, 6}}};
    case 'D':
      return {{{0, 0}, {0, 6}, {2.5, 6}, {4, 4.5}, {4, 1.5}, {2.5, 0}, {0, 0}}};
    case 'E':
      return {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}};
    case 'F':
      return {{{4, 0}, {0, 0}, {0, 6}}, {{0, 3}, {3, 3}}};
    case 'G':
      return {{{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 3}, {2, 3}}};
    case 'H':
      return {{{0, 0}, {0, 6}}, {{4, 0}, {4, 6}}, {{0, 3}, {4, 3}}};
    case 'I':
      return {{{1, 0}, {3, 0}}, {{2, 0}, {2, 6}}, {{1, 6}, {3, 6}}};
    case 'J':
      return {{{4, 0}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
    case 'K':
      return {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.5}}, {{1.4, 2.6}, {4, 6}}};
    case 'L':
      return {{{0, 0}, {0, 6}, {4, 6}}};
    case 'M':
      return {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}};
    case 'N':
      return {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
    case 'O':
      return {kRing};
    case 'P':
      return {kBowl};
    case 'Q':
      return {kRing, {{2.5, 4.5}, {4, 6}}};
    case 'R':
      return {kBowl, {{2, 3}, {4, 6}}};
    case 'S':
      return {{{4, 1},
               {3, 0},
               {1, 0},
               {0, 1},
               {0, 2},
               {1, 3},
               {3, 3},
               {4, 4},
               {4, 5},
               {3, 6},
               {1, 6},
               {0, 5}}};
    case 'T':
      return {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
    case 'U':
      return {{{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}}};
    case 'V':
      return {{{0, 0}, {2, 6}, {4, 0}}};
    case 'W':
      return {{{0, 0}, {1, 6}, {2, 3}, {3, 6}, {4, 0}}};
    case 'X':
      return {{{0, 0}, {4, 6}}, {{4, 0}, {0, 6}}};
    case 'Y':
      return {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}};
    case 'Z':
      return {{{0, 0}, {4, 0}, {0, 6}, {4, 6}}};
    case '0':
      // The slash is all that tells zero from the letter O.
      return {kRing, {{3.4, 0.8}, {0.6, 5.2}}};
    case '1':
      return {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}};
    case '2':
      return {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}};
    case '3':
      return {{{0, 0}, {4, 0}, {2, 2.5}, {3, 2.5}, {4, 3.5}, {4, 5}, {3, 6}, {1, 6}, {0, 5}}};
    case '4':
      return {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}};
    case '5':
      return {{{4, 0}, {0, 0}, {0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}}};
    case '6':
      return {{{3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}};
    case '7':
      return {{{0, 0}, {4, 0}, {1.5, 6}}};
    case '8':
      return {{{1, 3},
               {0, 2},
               {0, 1},
               {1, 0},
               {3, 0},
               {4, 1},
               {4, 2},
               {3, 3},
               {1, 3},
               {0, 4},
               {0, 5},
               {1, 6},
               {3, 6},
               {4, 5},
               {4, 4},
               {3, 3}}};
    case '9':
      return {{{4, 3}, {1, 3}, {0, 2}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}}};
    case '-':
      return {{{1, 3}, {3, 3}}};
    case ':':
      // Dots are strokes a tenth of a unit long; the round caps set in DrawCentredText turn them
      // into discs as wide as the line.
      return {{{2, 1.6}, {2, 1.7}}, {{2, 4.6}, {2, 4.7}}};
    case '.':
      return {{{2, 5.9}, {2, 6}}};
    case '!':
      return {{{2, 0}, {2, 4}}, {{2, 5.9}, {2, 6}}};
    case '/':
      return {{{0, 6}, {4, 0}}};
    // Spaces and lower-case letters end up here too: nothing is drawn, but TraceText still
    // advances.
    default:
      return {};
  }
}

double Scale(const LetterStyle& style) {
  return style.height / kGridHeight;
}

}  // namespace

// Counts one advance per char and takes off the gap and spacing after the last. At height 12
// without spacing the scale is 2 and the advance 11.2, so three letters measure 33.6 - 3.2 = 30.4.
// The line's own thickness beyond the grid is not included.
double TextWidth(std::string_view text, const LetterStyle& style) {
  if (text.empty()) return 0;
  const double advance = (kGridWidth + kGap) * Scale(style) + style.spacing;
  return advance * static_cast<double>(text.size()) - kGap * Scale(style) - style.spacing;
}

void TraceText(cairo_t* cr, std::string_view text, double x, double top, const LetterStyle& style) {
  const double scale = Scale(style);
  const double advance = (kGridWidth + kGap) * scale + style.spacing;
  for (char c : text) {
    for (const Stroke& stroke : GlyphFor(c)) {
      // Starts a new sub-path; without it a line would join this stroke to the end of the previous
      // one.
      cairo_move_to(cr, x + stroke.front().x * scale, top + stroke.front().y * scale);
      for (const Point& p : stroke)
        cairo_line_to(cr, x + p.x * scale, top + p.y * scale);
    }
    x += advance;
  }
}

void DrawCentredText(cairo_t* cr, std::string_view text, double centreX, double top,
                     const LetterStyle& style, Colour ink, Colour glow) {
  const double x = centreX - TextWidth(text, style) / 2;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Widest pass first, so the ink ends up on top. A stroke of 2 gives widths 8, 4.4 and 2.
  for (const auto& [width, alpha] : std::array<std::pair<double, double>, 3>{
           {{style.stroke * 4.0, 0.12}, {style.stroke * 2.2, 0.3}, {style.stroke, 1.0}}}) {
    // cairo_stroke consumes the path, so each pass traces the text again. This also drops any path
    // the caller had begun, which cairo_save does not preserve.
    cairo_new_path(cr);
    TraceText(cr, text, x, top, style);
    // Only the last pass has alpha 1 and takes the ink; the halo passes scale the glow's own
    // alpha, so a translucent glow gives a fainter halo.
    SetColour(cr, alpha < 1 ? WithAlpha(glow, glow.a * alpha) : ink);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace zephyrion::assetgen
