/*
 * Renders the application icon as PNG at several sizes and writes each into its own size folder.
 * Measures are fractions of the edge length, so each size is drawn afresh as vectors instead of
 * being resampled.
 */
#include "tools/assetgen/icon.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/formats/asset_files.hpp"
#include "platform/formats/file_io.hpp"
#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/player_art.hpp"

namespace zephyrion::assetgen {
namespace {

void RoundedSquare(cairo_t* cr, double size, double radius) {
  // Starts without a current point, so no stray line leads into the first arc; the arcs then join
  // by straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, size - radius, radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, size - radius, size - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, radius, size - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, radius, radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

std::vector<uint8_t> Icon(int size) {
  Canvas canvas(size, size);
  cairo_t* cr = canvas.Context();
  const double s = size;
  RoundedSquare(cr, s, s * 0.18);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, s);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.05, 0.06, 0.18);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.13, 0.07, 0.30);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  // The ship's engine glow, then the ship itself, nose up, filling most of the tile.
  cairo_pattern_t* glow = cairo_pattern_create_radial(s / 2, s * 0.78, 0, s / 2, s * 0.78, s * 0.3);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0.4, 0.8, 1.0, 0.7);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.4, 0.8, 1.0, 0);
  cairo_set_source(cr, glow);
  // The paint is not clipped to the tile, but the glow fades out at 0.3 s from the centre line,
  // while the rounded corners begin 0.32 s from it.
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  cairo_save(cr);
  // Moving before scaling keeps the offset in icon pixels. The ship's 32 units then span 0.8 of
  // the edge, a scale of 1.2 at size 48.
  cairo_translate(cr, s * 0.1, s * 0.08);
  cairo_scale(cr, s * 0.8 / 32, s * 0.8 / 32);
  DrawPlayerShip(cr);
  cairo_restore(cr);
  return canvas.EncodePng(false);
}

}  // namespace

void WriteIcons(const std::filesystem::path& dir) {
  for (int size : {48, 128, 192, 256, 512}) {
    const std::string edge = std::to_string(size);
    const std::filesystem::path folder = dir / (edge + "x" + edge) / "apps";
    // Folders that already exist are fine here; a real failure throws and ends the run.
    std::filesystem::create_directories(folder);
    WriteFileBytes(folder / "zephyrion.png", Icon(size));
  }
}

}  // namespace zephyrion::assetgen
