// Light on the back surface, for the enhanced look. Everything here adds its colour to
// what is already drawn, so that it glows over dark space and turns bright things white,
// as fire and sparks do; plus the two ways of changing the finished picture: dimming it
// and shifting it. All in software, on the surface's own rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/formats/asset_files.hpp"

namespace zephyrion {

struct PixelView;
class Surface;

namespace look {

// How a round light falls off from its centre to its edge.
enum class Falloff : uint8_t {
  Soft,  // a halo: bright only near the centre
  Ball,  // a fireball: full in the middle, falling off towards its edge
};

// Rows of 0x00RRGGBB pixels to draw on: the back surface, or a picture of one's own.
struct Canvas {
  uint32_t* pixels = nullptr;
  int32_t pitch = 0;  // pixels from one row to the next
  int32_t width = 0;
  int32_t height = 0;

  // The surface's rows; none (a canvas 0 × 0, on which every drawing below does nothing)
  // for a surface whose pixels nobody looks at, as in the simulator without screenshots.
  static Canvas Of(Surface& surface);
  uint32_t* Row(int32_t y) const { return pixels + static_cast<ptrdiff_t>(y) * pitch; }
};

// The colour at a level of 0..256 (256: the colour itself).
Rgb Scaled(Rgb colour, int level);
// The colour between a (at 0) and b (at 256).
Rgb Mixed(Rgb a, Rgb b, int level);

// A round light of the radius around (x, y), `colour` at its centre.
void AddLight(Canvas canvas, double x, double y, double radius, Rgb colour,
              Falloff falloff = Falloff::Soft);
// A ring of light: brightest at the radius, nothing `width` inside or outside it.
void AddRing(Canvas canvas, double x, double y, double radius, double width, Rgb colour);
// One pixel of light at (x, y).
void AddPoint(Canvas canvas, double x, double y, Rgb colour);
// A streak from (x0, y0), where it fades out, to (x1, y1), where it is `colour`.
void AddStreak(Canvas canvas, double x0, double y0, double x1, double y1, Rgb colour);
// The picture's shape at (x, y) lit in `tint` as strongly as it is opaque.
void AddShape(Canvas canvas, const PixelView& picture, int32_t x, int32_t y, Rgb tint);

// The picture laid over what is drawn at `opacity` of 256, its colours drawn `heat` of 256
// of the way towards `glow`: a hull that burns out.
void BlendShape(Canvas canvas, const PixelView& picture, int32_t x, int32_t y, Rgb glow, int heat,
                int opacity);

// Keeps `level` of 256 of every pixel's brightness.
void Darken(Canvas canvas, int level);
// Lays the colour over the rectangle (right and bottom exclusive) at `opacity` of 256.
void Cover(Canvas canvas, int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb colour,
           int opacity);
// Moves the whole picture by (dx, dy); what is uncovered turns black.
void Shift(Canvas canvas, int32_t dx, int32_t dy);

}  // namespace look
}  // namespace zephyrion
