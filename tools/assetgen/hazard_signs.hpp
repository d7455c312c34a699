// The three hazards of the final battle each have one colour and one sign, used both on the
// ray and on the ship it affects, so the player learns what a ray does by its look.
#pragma once

#include <cairo.h>

#include "tools/assetgen/draw.hpp"

namespace zephyrion::assetgen {

inline constexpr Colour kStopRed = Hex(0xff3838);       // "stop": the ship cannot fire
inline constexpr Colour kBustGold = Hex(0xffc21a);      // "Bust": the ship moves at double speed
inline constexpr Colour kReturnViolet = Hex(0xd27cff);  // "Return": the controls are reversed

// A circle crossed by a bar.
void DrawNoFireSign(cairo_t* cr, double cx, double cy, double r, double width, Colour c);
// Two chevrons pointing forward (up).
void DrawSpeedSign(cairo_t* cr, double cx, double cy, double r, double width, Colour c);
// Two arrows chasing each other round a circle.
void DrawReverseSign(cairo_t* cr, double cx, double cy, double r, double width, Colour c);

}  // namespace zephyrion::assetgen
