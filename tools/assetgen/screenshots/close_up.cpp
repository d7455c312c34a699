/*
 * Copies rectangles out of frames and paints them enlarged, in a row, into one PNG. Cut gives each
 * cut-out its own pixels, so cuts from different moments of a game can share a strip. WriteStrip
 * finds a pixel again from the region's width alone, so region and pixels must stay as Cut made
 * them.
 */
#include "tools/assetgen/screenshots/close_up.hpp"

#include <cairo.h>

#include <algorithm>
#include <stdexcept>

namespace zephyrion::screenshots {
namespace {

constexpr int kGap = 2;
constexpr uint32_t kGapColour = 0xFF303848u;

}  // namespace

CutOut Cut(const Surface& frame, Region region) {
  CutOut cut{region, {}};
  cut.pixels.reserve(static_cast<size_t>(region.width) * region.height);
  for (int32_t y = region.y; y < region.y + region.height; ++y) {
    for (int32_t x = region.x; x < region.x + region.width; ++x) {
      // A region may reach past the frame's edge. Black stands in there, so the count stays width
      // times height, as WriteStrip's index needs.
      const bool inside = x >= 0 && y >= 0 && x < frame.Width() && y < frame.Height();
      cut.pixels.push_back(inside ? frame.PixelAt(x, y) : Rgb{0, 0, 0});
    }
  }
  return cut;
}

void WriteStrip(const std::vector<CutOut>& cuts, int scale, const std::filesystem::path& file) {
  int width = 0, height = 0;
  for (const CutOut& cut : cuts) {
    width += cut.region.width * scale + kGap;
    height = std::max(height, cut.region.height * scale);
  }
  // The loop adds a gap after the last cut-out too: two of width 10 at scale 4 give 84, less 2 is
  // 82.
  width -= kGap;
  cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_surface_flush(strip);
  unsigned char* data = cairo_image_surface_get_data(strip);
  const int stride = cairo_image_surface_get_stride(strip);
  for (int y = 0; y < height; ++y)
    std::fill_n(reinterpret_cast<uint32_t*>(data + y * stride), width, kGapColour);
  int left = 0;
  for (const CutOut& cut : cuts) {
    for (int y = 0; y < cut.region.height * scale; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + y * stride) + left;
      for (int x = 0; x < cut.region.width * scale; ++x) {
        // Integer division repeats pixels: at scale 4, x 0 to 3 read column 0 and x 4 reads column
        // 1.
        const Rgb& p = cut.pixels[static_cast<size_t>(y / scale) * cut.region.width + x / scale];
        row[x] = 0xFF000000u | (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b;
      }
    }
    left += cut.region.width * scale + kGap;
  }
  cairo_surface_mark_dirty(strip);
  const cairo_status_t status = cairo_surface_write_to_png(strip, file.c_str());
  cairo_surface_destroy(strip);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace zephyrion::screenshots
