// The drawing vocabulary every picture of the game is made of: colours, outlines, lit hulls,
// glows and lamps. One light from the upper left shades every solid body; only energy
// (shots, bullets, engines, lamps, portals, rays) glows.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace zephyrion::assetgen {

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an opacity.
constexpr Colour Hex(uint32_t rgb, double alpha = 1.0) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}
Colour Mix(Colour from, Colour to, double t);
Colour WithAlpha(Colour c, double alpha);
void SetColour(cairo_t* cr, Colour c);

inline constexpr Colour kWhite = Hex(0xFFFFFF);
inline constexpr Colour kBlack = Hex(0x000000);

// The three tones of one material under the light from the upper left.
struct Tones {
  Colour light, base, shadow;
};
// shine: how far the lit side goes towards white; large hulls take less, or they wash out.
Tones Material(Colour base, double shine = 0.45);

struct Point {
  double x, y;
};
using Outline = std::vector<Point>;

// A shape symmetric about the vertical line x = axis, given by its right half from top to
// bottom (x as offsets from the axis).
Outline Mirrored(double axis, const Outline& rightHalf);
// The same shape turned by `quarterTurns` x 90 degrees clockwise about (cx, cy).
Outline Turned(const Outline& shape, int quarterTurns, double cx, double cy);
// Mirrored left to right about the vertical line x = axis.
Outline Flipped(const Outline& shape, double axis);
// Mirrored top to bottom about the horizontal line y = axis.
Outline Upended(const Outline& shape, double axis);

void TracePath(cairo_t* cr, const Outline& shape);

// A solid body: shaded from the light tone at its upper left to the shadow at its lower right,
// with a thin rim of light that keeps its edge visible against the black of space.
void FillHull(cairo_t* cr, const Outline& shape, const Tones& tones);
void FillHullEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Tones& tones);
// A rounded sphere highlight for domes, eyes and cells.
void FillSphere(cairo_t* cr, double cx, double cy, double r, const Tones& tones);

void TraceEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c);
void FillRect(cairo_t* cr, double x, double y, double w, double h, Colour c);
void StrokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Colour c);
void StrokePath(cairo_t* cr, const Outline& shape, double width, Colour c, bool closed = true);

// A soft round halo of light, strongest at the centre, added to what is below.
void Glow(cairo_t* cr, double cx, double cy, double radius, Colour c);
void GlowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c);
// A small light: a halo, a coloured bead and a white-hot centre.
void Lamp(cairo_t* cr, double cx, double cy, double radius, Colour c);
// A hostile bullet: a glowing ring of colour around a white core, readable on black.
void Orb(cairo_t* cr, double cx, double cy, double radius, Colour ring);
// An exhaust flame from (cx, y) along direction dy (+1 down, -1 up).
void Flame(cairo_t* cr, double cx, double y, double width, double length, int dy, Colour c);
// Armour plating on a hull: staggered panel seams, grooves lit from the upper left, clipped to
// the shape.
void Plating(cairo_t* cr, const Outline& shape, double panelWidth, double panelHeight,
             const Tones& tones);
// A dark recessed opening in a hull, lit from inside at its far edge.
void Hatch(cairo_t* cr, double x, double y, double w, double h, Colour light);

// Repeatable scatter for sparks and debris: the same seed gives the same numbers everywhere.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  double Next();  // in [0, 1)
  double Between(double low, double high) { return low + (high - low) * Next(); }

 private:
  uint32_t state_;
};

inline constexpr double kPi = 3.14159265358979323846;

}  // namespace zephyrion::assetgen
