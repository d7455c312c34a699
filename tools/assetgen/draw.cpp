/*
 * Provides the shapes, colours and cairo painters from which the pictures are built. Hull painters
 * trace a path, fill it with a diagonal gradient and stroke the same path as a rim, while compound
 * ones such as Lamp and Orb stack simpler painters from back to front. Glows and flames add their
 * light to what is already there, so they belong after the things they should brighten. Painters
 * may leave the source colour, line width, cap and join changed, so code that strokes by itself
 * must set what it needs.
 */
#include "tools/assetgen/draw.hpp"

#include <algorithm>
#include <cmath>

namespace zephyrion::assetgen {
namespace {

struct Box {
  double x0, y0, x1, y1;
};

Box Bounds(const Outline& shape) {
  // Starting from the first point keeps the box tight for shapes far from the origin; the outline
  // must therefore have at least one point.
  Box b{shape.front().x, shape.front().y, shape.front().x, shape.front().y};
  for (const Point& p : shape) {
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  return b;
}

void AddStop(cairo_pattern_t* pattern, double offset, Colour c) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a);
}

// Light falls from the upper left: the gradient runs along the box's main diagonal.
void FillLit(cairo_t* cr, const Box& b, const Tones& tones) {
  cairo_pattern_t* shade = cairo_pattern_create_linear(b.x0, b.y0, b.x1, b.y1);
  AddStop(shade, 0.0, tones.light);
  AddStop(shade, 0.45, tones.base);
  AddStop(shade, 1.0, tones.shadow);
  cairo_set_source(cr, shade);
  // Keeps the path, because StrokeRim strokes it next and thereby clears it.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(shade);
}

void StrokeRim(cairo_t* cr, const Tones& tones) {
  SetColour(cr, WithAlpha(Mix(tones.light, kWhite, 0.3), 0.55));
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace

// Alpha is blended like the colour channels, and t is not clamped: 0 gives from, 1 gives to, and
// values outside that range overshoot.
Colour Mix(Colour from, Colour to, double t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

Colour WithAlpha(Colour c, double alpha) {
  return {c.r, c.g, c.b, alpha};
}

void SetColour(cairo_t* cr, Colour c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

Tones Material(Colour base, double shine) {
  // The shine affects the light tone alone. A channel of 0.5 with shine 0.3 gives 0.65 for light,
  // 0.5 for base and 0.19 for shadow.
  return {Mix(base, kWhite, shine), base, Mix(base, kBlack, 0.62)};
}

// Goes along the right half and back along its mirror image, so the points form one ring. Points
// with x exactly 0 lie on the axis and are not repeated: (0,0), (10,5), (0,10) about axis 20
// become (20,0), (30,5), (20,10), (10,5).
Outline Mirrored(double axis, const Outline& rightHalf) {
  Outline shape;
  for (const Point& p : rightHalf)
    shape.push_back({axis + p.x, p.y});
  for (auto it = rightHalf.rbegin(); it != rightHalf.rend(); ++it) {
    if (it->x != 0) shape.push_back({axis - it->x, it->y});
  }
  return shape;
}

Outline Turned(const Outline& shape, int quarterTurns, double cx, double cy) {
  Outline turned = shape;
  for (Point& p : turned) {
    // The double remainder turns negative counts into 0 to 3, so -1 becomes 3 turns. With y
    // growing downwards a turn is clockwise on the picture: a point right of the centre moves
    // below it.
    for (int i = 0; i < ((quarterTurns % 4) + 4) % 4; ++i) {
      const double dx = p.x - cx, dy = p.y - cy;
      p = {cx - dy, cy + dx};
    }
  }
  return turned;
}

// Mirrors left to right about the vertical line x = axis: with axis 15, x = 10 becomes 20. The
// points keep their order, so the direction round the outline is reversed.
Outline Flipped(const Outline& shape, double axis) {
  Outline flipped = shape;
  for (Point& p : flipped)
    p.x = 2 * axis - p.x;
  return flipped;
}

Outline Upended(const Outline& shape, double axis) {
  Outline upended = shape;
  for (Point& p : upended)
    p.y = 2 * axis - p.y;
  return upended;
}

void TracePath(cairo_t* cr, const Outline& shape) {
  // With no current point, the first cairo_line_to acts as a move, so the loop needs no special
  // first step.
  cairo_new_path(cr);
  for (const Point& p : shape)
    cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

void FillHull(cairo_t* cr, const Outline& shape, const Tones& tones) {
  TracePath(cr, shape);
  FillLit(cr, Bounds(shape), tones);
  StrokeRim(cr, tones);
}

void FillHullEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, const Tones& tones) {
  TraceEllipse(cr, cx, cy, rx, ry);
  FillLit(cr, {cx - rx, cy - ry, cx + rx, cy + ry}, tones);
  StrokeRim(cr, tones);
}

void FillSphere(cairo_t* cr, double cx, double cy, double r, const Tones& tones) {
  cairo_pattern_t* shade =
      cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
  AddStop(shade, 0.0, Mix(tones.light, kWhite, 0.4));
  AddStop(shade, 0.35, tones.base);
  AddStop(shade, 1.0, tones.shadow);
  TraceEllipse(cr, cx, cy, r, r);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
}

void TraceEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // A scale of zero would put the context into an error state, hence the tiny minimum. The restore
  // that follows keeps the path but drops the scale, so a later stroke has an even width all
  // round.
  cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c) {
  TraceEllipse(cr, cx, cy, rx, ry);
  SetColour(cr, c);
  cairo_fill(cr);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, Colour c) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  SetColour(cr, c);
  cairo_fill(cr);
}

void StrokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Colour c) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void StrokePath(cairo_t* cr, const Outline& shape, double width, Colour c, bool closed) {
  cairo_new_path(cr);
  for (const Point& p : shape)
    cairo_line_to(cr, p.x, p.y);
  if (closed) cairo_close_path(cr);
  SetColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, Colour c) {
  GlowEllipse(cr, cx, cy, radius, radius, c);
}

void GlowEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Colour c) {
  // A flat halo has nothing to show, and scaling by zero would break the context for later
  // drawing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  AddStop(halo, 0.0, c);
  // The light falls off quickly near the middle: a colour with alpha 0.4 is down to 0.18 at 35% of
  // the radius and reaches 0 at the rim.
  AddStop(halo, 0.35, WithAlpha(c, c.a * 0.45));
  AddStop(halo, 1.0, WithAlpha(c, 0));
  cairo_set_source(cr, halo);
  // Set inside the save, so the restore below returns to the caller's operator.
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(halo);
  cairo_restore(cr);
}

void Lamp(cairo_t* cr, double cx, double cy, double radius, Colour c) {
  // The halo reaches 2.4 radii, so a lamp of radius 5 needs 12 pixels around its centre or the
  // glow is cut off.
  Glow(cr, cx, cy, radius * 2.4, WithAlpha(c, 0.55));
  FillEllipse(cr, cx, cy, radius, radius, c);
  FillEllipse(cr, cx - radius * 0.2, cy - radius * 0.2, radius * 0.45, radius * 0.45,
              Mix(c, kWhite, 0.8));
}

void Orb(cairo_t* cr, double cx, double cy, double radius, Colour ring) {
  // The halo ends at the given radius and the solid discs stay within 0.8 of it, so an orb of
  // radius 6 fits a 12 x 12 picture.
  Glow(cr, cx, cy, radius, ring);
  FillEllipse(cr, cx, cy, radius * 0.8, radius * 0.8, ring);
  FillEllipse(cr, cx, cy, radius * 0.55, radius * 0.55, Mix(ring, kWhite, 0.55));
  FillEllipse(cr, cx, cy, radius * 0.36, radius * 0.36, kWhite);
}

void Flame(cairo_t* cr, double cx, double y, double width, double length, int dy, Colour c) {
  // The sign of dy sets the direction, -1 being up: y = 9 with length 8 puts the tip at 1.
  const double tip = y + dy * length;
  cairo_pattern_t* fade = cairo_pattern_create_linear(cx, y, cx, tip);
  AddStop(fade, 0.0, Mix(c, kWhite, 0.7));
  AddStop(fade, 0.3, c);
  AddStop(fade, 1.0, WithAlpha(c, 0));
  cairo_new_path(cr);
  cairo_move_to(cr, cx - width / 2, y);
  cairo_curve_to(cr, cx - width / 2, y + dy * length * 0.4, cx - width * 0.1, y + dy * length * 0.8,
                 cx, tip);
  cairo_curve_to(cr, cx + width * 0.1, y + dy * length * 0.8, cx + width / 2, y + dy * length * 0.4,
                 cx + width / 2, y);
  cairo_close_path(cr);
  cairo_set_source(cr, fade);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(fade);
}

void Plating(cairo_t* cr, const Outline& shape, double panelWidth, double panelHeight,
             const Tones& tones) {
  const Box b = Bounds(shape);
  const Colour groove = WithAlpha(tones.shadow, 0.75);
  const Colour lit = WithAlpha(Mix(tones.light, kWhite, 0.2), 0.35);
  cairo_save(cr);
  TracePath(cr, shape);
  // Grooves are drawn across the whole bounding box, and this clip confines them to the outline.
  cairo_clip(cr);
  int row = 0;
  // Each pass draws a groove and the joints in the band above it. A remainder at the bottom gets
  // no joints: height 40 with panels of 18 has grooves at 18 and 36 and a bare strip below.
  for (double y = b.y0 + panelHeight; y < b.y1; y += panelHeight, ++row) {
    StrokeLine(cr, b.x0, y, b.x1, y, 1.0, groove);
    StrokeLine(cr, b.x0, y + 1, b.x1, y + 1, 1.0, lit);
    // Every other row is shifted by half a panel, like bricks: with panels 48 wide from x = 0,
    // joints fall at 48 and 96, then at 72 and 120.
    const double offset = row % 2 == 0 ? 0 : panelWidth / 2;
    for (double x = b.x0 + offset + panelWidth; x < b.x1; x += panelWidth) {
      StrokeLine(cr, x, y - panelHeight + 1.5, x, y - 0.5, 1.0, groove);
      StrokeLine(cr, x + 1, y - panelHeight + 1.5, x + 1, y - 0.5, 1.0, lit);
    }
  }
  cairo_restore(cr);
}

void Hatch(cairo_t* cr, double x, double y, double w, double h, Colour light) {
  cairo_pattern_t* depth = cairo_pattern_create_linear(x, y, x, y + h);
  AddStop(depth, 0.0, Hex(0x06070c));
  AddStop(depth, 0.7, Hex(0x121624));
  // The opening is dark at the top and tinted towards the bottom edge, where the bright line below
  // completes the impression of light from inside.
  AddStop(depth, 1.0, Mix(light, kBlack, 0.3));
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, depth);
  cairo_fill(cr);
  cairo_pattern_destroy(depth);
  StrokeLine(cr, x + 1, y + h - 0.5, x + w - 1, y + h - 0.5, 1.0, WithAlpha(light, 0.9));
  cairo_new_path(cr);
  // The inset of half a pixel keeps the one-pixel frame sharp and within the rectangle when the
  // coordinates are whole.
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  SetColour(cr, Hex(0x8890a8, 0.5));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

double Scatter::Next() {
  // A xorshift step: the same starting state repeats the same sequence, and a state of zero would
  // stay zero. The order of the three shifts is part of the sequence, so changing it changes
  // whatever is drawn from it.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Dropping the low 8 bits of a 32-bit state leaves 24, and dividing by 2^24 gives a value from 0
  // up to but not including 1.
  return (state_ >> 8) / 16777216.0;
}

}  // namespace zephyrion::assetgen
