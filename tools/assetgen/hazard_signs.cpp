/*
 * Builds the hazard signs from strokes about a centre, with lengths that follow r or the line
 * width, so the caller alone picks their size.
 */
#include "tools/assetgen/hazard_signs.hpp"

#include <cmath>

namespace zephyrion::assetgen {

void DrawNoFireSign(cairo_t* cr, double cx, double cy, double r, double width, Colour c) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  SetColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  // Puts the bar's ends on the circle at 45 degrees: r 5.6 gives d of about 3.96.
  const double d = r * std::sqrt(0.5);
  StrokeLine(cr, cx - d, cy - d, cx + d, cy + d, width, c);
}

void DrawSpeedSign(cairo_t* cr, double cx, double cy, double r, double width, Colour c) {
  for (double dy : {-0.45, 0.45}) {
    // The lower chevron's tip meets the centre, level with the upper one's ends.
    StrokePath(cr,
               {{cx - r, cy + (dy + 0.45) * r},
                {cx, cy + (dy - 0.45) * r},
                {cx + r, cy + (dy + 0.45) * r}},
               width, c, false);
  }
}

void DrawReverseSign(cairo_t* cr, double cx, double cy, double r, double width, Colour c) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double start : {-0.2 * kPi, 0.8 * kPi}) {
    // The 0.3 pi left before the other arc starts, about 5.3 at r 5.6, takes the arrowhead, 4.9
    // long at width 1.9.
    const double end = start + 0.7 * kPi;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, start, end);
    SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    const double hx = cx + r * std::cos(end), hy = cy + r * std::sin(end);
    const double tx = -std::sin(end), ty = std::cos(end);  // the direction of travel
    const double head = width * 2;
    TracePath(cr, {{hx + tx * head * 1.3, hy + ty * head * 1.3},
                   {hx - ty * head, hy + tx * head},
                   {hx + ty * head, hy - tx * head}});
    SetColour(cr, c);
    cairo_fill(cr);
  }
}

}  // namespace zephyrion::assetgen
