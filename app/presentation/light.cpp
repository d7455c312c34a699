/*
 * Paints light into rows of pixels. The round lights, rings, points, streaks and lit shapes find
 * the pixels they touch, clip them to the canvas and pass them through AddScaled, which adds and
 * saturates; Darken, Cover, BlendShape and Shift rewrite pixels instead. Levels run from 0 to 256,
 * not 255, so that a shift by 8 divides and the top level leaves a colour whole. An empty canvas
 * has no rows to walk, so callers need not test for one.
 */
#include "app/presentation/light.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/surface.hpp"

namespace zephyrion::look {
namespace {

// The brightness of a round light (0..256) by the squared distance from its centre as a
// share of the squared radius, in 256 steps: no square root per pixel.
using Profile = std::array<uint16_t, 257>;

// Entry i stands for a squared share of i / 256. At i = 64 the distance is half the radius: Soft
// gives 0.25, stored as 64, and Ball 0.75 * 0.75, stored as 144. At entry 256, the edge, both are
// 0.
Profile MakeProfile(Falloff falloff) {
  Profile profile{};
  for (int i = 0; i <= 256; ++i) {
    const double d = std::sqrt(i / 256.0);  // distance as a share of the radius
    const double level = falloff == Falloff::Soft ? (1 - d) * (1 - d) : (1 - d * d) * (1 - d * d);
    profile[i] = static_cast<uint16_t>(std::lround(256 * std::clamp(level, 0.0, 1.0)));
  }
  return profile;
}

// Both tables are built on the first call and shared by the lights after it.
const Profile& ProfileOf(Falloff falloff) {
  static const Profile soft = MakeProfile(Falloff::Soft);
  static const Profile ball = MakeProfile(Falloff::Ball);
  return falloff == Falloff::Soft ? soft : ball;
}

// A light no brighter than this in any channel adds next to nothing: it is left out.
constexpr uint8_t kFaint = 3;

// Adds r, g, b (each up to 255 or so) to a 0x00RRGGBB pixel, each channel held at 255.
inline void Add(uint32_t& pixel, uint32_t r, uint32_t g, uint32_t b) {
  // Each channel is held by itself, since an overflow would carry into its neighbour and change
  // the hue. The pixel's top byte comes out 0.
  const uint32_t pr = std::min(255u, ((pixel >> 16) & 0xFF) + r);
  const uint32_t pg = std::min(255u, ((pixel >> 8) & 0xFF) + g);
  const uint32_t pb = std::min(255u, (pixel & 0xFF) + b);
  pixel = (pr << 16) | (pg << 8) | pb;
}

inline void AddScaled(uint32_t& pixel, Rgb c, uint32_t level) {
  Add(pixel, (c.r * level) >> 8, (c.g * level) >> 8, (c.b * level) >> 8);
}

// The rows and columns of a box around (x, y), clipped to the surface.
struct Span {
  int32_t first, last;  // inclusive; empty when last < first
};
// Rounds outwards, so callers still test each pixel's own distance. A box wholly off the surface
// comes out empty: centre -10 with reach 3 gives first 0 and last -7.
Span Clip(double centre, double reach, int32_t size) {
  return {std::max(0, static_cast<int32_t>(std::floor(centre - reach))),
          std::min(size - 1, static_cast<int32_t>(std::ceil(centre + reach)))};
}

}  // namespace

Canvas Canvas::Of(Surface& surface) {
  if (!surface.PixelsDrawn()) return {};
  uint32_t* first = surface.Row(0);
  // The pitch is measured between two rows, as it need not equal the width; a surface of one row
  // has no second row to measure and needs no pitch.
  const int32_t pitch = surface.Height() > 1 ? static_cast<int32_t>(surface.Row(1) - first) : 0;
  return {first, pitch, surface.Width(), surface.Height()};
}

Rgb Scaled(Rgb c, int level) {
  level = std::clamp(level, 0, 256);
  return {static_cast<uint8_t>(c.r * level >> 8), static_cast<uint8_t>(c.g * level >> 8),
          static_cast<uint8_t>(c.b * level >> 8)};
}

Rgb Mixed(Rgb a, Rgb b, int level) {
  level = std::clamp(level, 0, 256);
  auto mix = [&](uint8_t from, uint8_t to) {
    return static_cast<uint8_t>((from * (256 - level) + to * level) >> 8);
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

void AddLight(Canvas canvas, double x, double y, double radius, Rgb colour, Falloff falloff) {
  if (radius < 0.5 || std::max({colour.r, colour.g, colour.b}) < kFaint) return;
  const Profile& profile = ProfileOf(falloff);
  const Span rows = Clip(y, radius, canvas.height);
  const Span columns = Clip(x, radius, canvas.width);
  // Maps the squared distance onto the profile's steps: with radius 8 the factor is 4, so a pixel
  // centre 4 px away on the same row gives 16 * 4 = 64, the entry for half the radius.
  const double toStep = 256.0 / (radius * radius);
  for (int32_t py = rows.first; py <= rows.last; ++py) {
    uint32_t* row = canvas.Row(py);
    const double dy = py + 0.5 - y;
    const double dy2 = dy * dy;
    // Also keeps the square root below from a negative number.
    if (dy2 >= radius * radius) continue;
    // Only the chord of the circle on this row.
    const Span chord = Clip(x, std::sqrt(radius * radius - dy2), canvas.width);
    for (int32_t px = std::max(chord.first, columns.first);
         px <= std::min(chord.last, columns.last); ++px) {
      const double dx = px + 0.5 - x;
      const double step = (dx * dx + dy2) * toStep;
      // The chord was rounded outwards, so its end pixels can lie beyond the circle and past the
      // profile's last entry.
      if (step >= 256) continue;
      AddScaled(row[px], colour, profile[static_cast<int>(step)]);
    }
  }
}

void AddRing(Canvas canvas, double x, double y, double radius, double width, Rgb colour) {
  if (width <= 0 || radius + width < 0.5 || std::max({colour.r, colour.g, colour.b}) < kFaint) {
    return;
  }
  const double outer = radius + width;
  // A ring at least as wide as its radius has no hole, and each row is then one span.
  const double inner = std::max(0.0, radius - width);
  const Span rows = Clip(y, outer, canvas.height);
  for (int32_t py = rows.first; py <= rows.last; ++py) {
    uint32_t* row = canvas.Row(py);
    const double dy = py + 0.5 - y;
    const double outerHalf = std::sqrt(std::max(0.0, outer * outer - dy * dy));
    const double innerHalf = std::abs(dy) < inner ? std::sqrt(inner * inner - dy * dy) : 0;
    // The ring crosses this row in one span, or in two beside its hole.
    const double reach = (outerHalf - innerHalf) / 2;
    // On a row through the centre, radius 10 and width 2 give halves of 12 and 8 and a reach of 2:
    // the spans run from x - 12 to x - 8 and from x + 8 to x + 12, and the hole between them is
    // skipped.
    const Span spans[2] = {
        innerHalf > 0 ? Clip(x - outerHalf + reach, reach, canvas.width)
                      : Clip(x, outerHalf, canvas.width),
        innerHalf > 0 ? Clip(x + outerHalf - reach, reach, canvas.width) : Span{0, -1}};
    for (const Span& span : spans) {
      for (int32_t px = span.first; px <= span.last; ++px) {
        const double dx = px + 0.5 - x;
        const double off = std::abs(std::sqrt(dx * dx + dy * dy) - radius) / width;
        if (off >= 1) continue;
        // The light falls with the square on both sides of the radius: halfway to the width, a
        // quarter of the colour is left.
        AddScaled(row[px], colour, static_cast<uint32_t>(256 * (1 - off) * (1 - off)));
      }
    }
  }
}

void AddPoint(Canvas canvas, double x, double y, Rgb colour) {
  // Rounded down, not towards zero, or a point at -0.5 would light column 0.
  const auto px = static_cast<int32_t>(std::floor(x));
  const auto py = static_cast<int32_t>(std::floor(y));
  if (px < 0 || py < 0 || px >= canvas.width || py >= canvas.height) return;
  AddScaled(canvas.Row(py)[px], colour, 256);
}

void AddStreak(Canvas canvas, double x0, double y0, double x1, double y1, Rgb colour) {
  const double length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  // One step per pixel of the longer axis leaves no gaps; at least one step avoids a division by
  // zero when both ends coincide.
  const int steps = std::max(1, static_cast<int>(std::ceil(length)));
  // The start is left out, as its light would be 0. A streak from whole row y to y + 3 lights rows
  // y + 1, y + 2 and y + 3 at levels 85, 170 and 256.
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const auto px = static_cast<int32_t>(std::floor(x0 + (x1 - x0) * t));
    const auto py = static_cast<int32_t>(std::floor(y0 + (y1 - y0) * t));
    if (px < 0 || py < 0 || px >= canvas.width || py >= canvas.height) continue;
    AddScaled(canvas.Row(py)[px], colour, static_cast<uint32_t>(256 * t));
  }
}

void AddShape(Canvas canvas, const PixelView& picture, int32_t x, int32_t y, Rgb tint) {
  // The part of the picture that lies on the canvas, in the picture's own coordinates: at x = -5
  // it starts with column 5. A picture wholly outside leaves an empty range.
  const int32_t firstRow = std::max(0, -y);
  const int32_t lastRow = std::min(picture.height, canvas.height - y);
  const int32_t firstColumn = std::max(0, -x);
  const int32_t lastColumn = std::min(picture.width, canvas.width - x);
  for (int32_t py = firstRow; py < lastRow; ++py) {
    const uint32_t* from = picture.pixels + py * picture.pitch;
    uint32_t* to = canvas.Row(y + py) + x;
    for (int32_t px = firstColumn; px < lastColumn; ++px) {
      const uint32_t alpha = picture.opaque ? 255 : from[px] >> 24;
      // The + 1 turns an alpha of 255 into the full level of 256.
      if (alpha != 0) AddScaled(to[px], tint, alpha + 1);
    }
  }
}

void BlendShape(Canvas canvas, const PixelView& picture, int32_t x, int32_t y, Rgb glow, int heat,
                int opacity) {
  const int toGlow = std::clamp(heat, 0, 256);
  const int cover = std::clamp(opacity, 0, 256);
  // Signed, since b may be below a. Levels 0 and 256 give exactly a and b.
  auto blend = [](int a, int b, int level) { return a + (b - a) * level / 256; };
  const int32_t firstRow = std::max(0, -y);
  const int32_t lastRow = std::min(picture.height, canvas.height - y);
  const int32_t firstColumn = std::max(0, -x);
  const int32_t lastColumn = std::min(picture.width, canvas.width - x);
  for (int32_t py = firstRow; py < lastRow; ++py) {
    const uint32_t* from = picture.pixels + py * picture.pitch;
    uint32_t* to = canvas.Row(y + py) + x;
    for (int32_t px = firstColumn; px < lastColumn; ++px) {
      const uint32_t p = from[px];
      // Opacity thins the picture's own alpha: 128 turns 255 into 127, and the + 1 further down
      // makes that an even half.
      const int alpha = static_cast<int>(picture.opaque ? 255 : p >> 24) * cover / 256;
      if (alpha == 0) continue;
      const uint32_t q = to[px];
      auto channel = [&](int shift, uint8_t glowChannel) {
        // Heat comes first, so that opacity then lays the burnt colour over what was there.
        const int burnt = blend(static_cast<int>((p >> shift) & 0xFF), glowChannel, toGlow);
        return static_cast<uint32_t>(blend(static_cast<int>((q >> shift) & 0xFF), burnt, alpha + 1))
               << shift;
      };
      to[px] = channel(16, glow.r) | channel(8, glow.g) | channel(0, glow.b);
    }
  }
}

void Darken(Canvas canvas, int level) {
  const auto keep = static_cast<uint32_t>(std::clamp(level, 0, 256));
  for (int32_t py = 0; py < canvas.height; ++py) {
    uint32_t* row = canvas.Row(py);
    for (int32_t px = 0; px < canvas.width; ++px) {
      // Red times 256 still fits into 32 bits and blue's product ends below red's bits, so the two
      // cannot mix.
      const uint32_t p = row[px];
      // Red and blue in one multiply, green in another.
      const uint32_t rb = ((p & 0xFF00FFu) * keep >> 8) & 0xFF00FFu;
      const uint32_t g = ((p & 0x00FF00u) * keep >> 8) & 0x00FF00u;
      row[px] = rb | g;
    }
  }
}

void Shift(Canvas canvas, int32_t dx, int32_t dy) {
  const int32_t width = canvas.width;
  const int32_t height = canvas.height;
  // A move by the whole size or more leaves only black, and the clamp keeps the count of kept
  // pixels from going negative.
  dx = std::clamp(dx, -width, width);
  dy = std::clamp(dy, -height, height);
  if (dx == 0 && dy == 0) return;
  const int32_t kept = width - std::abs(dx);
  // Rows are walked against the direction of the move, so none is read after it was
  // written.
  for (int32_t i = 0; i < height; ++i) {
    // Moving down by 2, row 9 must take row 7 before row 7 is overwritten, so that walk starts at
    // the bottom.
    const int32_t py = dy > 0 ? height - 1 - i : i;
    uint32_t* row = canvas.Row(py);
    const int32_t from = py - dy;
    if (from < 0 || from >= height || kept <= 0) {
      std::fill_n(row, width, 0u);
      continue;
    }
    const uint32_t* source = canvas.Row(from);
    // Source and target are the same row when dy is 0, hence memmove. With width 10 and dx 3,
    // columns 0 to 6 land on 3 to 9, and columns 0 to 2 turn black.
    std::memmove(row + std::max(0, dx), source + std::max(0, -dx), kept * sizeof(uint32_t));
    std::fill_n(dx > 0 ? row : row + kept, std::abs(dx), 0u);
  }
}

void Cover(Canvas canvas, int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb colour,
           int opacity) {
  // Red and blue in one multiply.
  const auto cover = static_cast<uint32_t>(std::clamp(opacity, 0, 256));
  // The two weights add up to 256, so a channel's sum is at most 255 * 256 and cannot carry into
  // the next one. The colour's own share is the same for each pixel and is worked out before the
  // loops.
  const uint32_t keep = 256 - cover;
  const uint32_t rgb = uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;
  const uint32_t rbOver = (rgb & 0xFF00FFu) * cover;
  const uint32_t gOver = (rgb & 0x00FF00u) * cover;
  for (int32_t y = std::max(0, top); y < std::min(canvas.height, bottom); ++y) {
    uint32_t* row = canvas.Row(y);
    for (int32_t x = std::max(0, left); x < std::min(canvas.width, right); ++x) {
      const uint32_t p = row[x];
      const uint32_t rb = (((p & 0xFF00FFu) * keep + rbOver) >> 8) & 0xFF00FFu;
      const uint32_t g = (((p & 0x00FF00u) * keep + gOver) >> 8) & 0x00FF00u;
      row[x] = rb | g;
    }
  }
}

}  // namespace zephyrion::look
