// A cairo drawing surface for one picture and the image items made from it.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/formats/asset_files.hpp"

namespace zephyrion::assetgen {

// An ARGB picture with its drawing context; owns both.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* Context() const { return cr_; }
  cairo_surface_t* Surface() const { return surface_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The picture as PNG bytes. With keyBlack, opaque pure black is lifted to (1, 1, 1), so
  // that the colour key black cuts away only what the alpha channel already cuts away.
  std::vector<uint8_t> EncodePng(bool keyBlack);

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// A cairo surface decoded from PNG bytes (the caller destroys it); its status says whether
// the bytes were a picture.
cairo_surface_t* DecodePng(std::span<const uint8_t> png);

// An opaque picture's PNG bytes again, with its pixels stored instead of compressed: the
// decoder copies them instead of inflating and unfiltering them, a few times faster, at the
// price of its whole size in bytes. Throws std::runtime_error for a picture with transparency.
std::vector<uint8_t> StoredPng(std::span<const uint8_t> png);

// Paints pattern number `pattern` with the origin at the pattern's top-left corner; the
// painter sees only its own pattern (the context is clipped to it).
using PatternPainter = std::function<void(cairo_t* cr, int pattern)>;

// How an item is cut out: sprites are drawn over the playfield and are transparent with
// black as the key colour; full-screen backdrops are opaque.
enum class Cutout { kTransparent, kOpaque };

// One image item: `count` patterns of width x height side by side in one row.
ImageRecord MakeItem(std::string name, int width, int height, int count,
                     const PatternPainter& paint, Cutout cutout = Cutout::kTransparent);

// A one-pattern item.
ImageRecord MakeItem(std::string name, int width, int height,
                     const std::function<void(cairo_t* cr)>& paint,
                     Cutout cutout = Cutout::kTransparent);

}  // namespace zephyrion::assetgen
