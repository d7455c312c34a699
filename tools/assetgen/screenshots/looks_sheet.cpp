/*
 * Lays finished screenshots out as a labelled grid in one PNG. The table of tiles decides what
 * appears and in which order, and the grid's size follows from its length. Pictures that can't be
 * loaded leave a labelled blank and are reported together at the end, after the sheet has been
 * written.
 */
#include "tools/assetgen/screenshots/looks_sheet.hpp"

#include <cairo.h>

#include <array>
#include <stdexcept>
#include <string>

namespace zephyrion::screenshots {
namespace {

constexpr int kColumns = 5;
constexpr double kScale = 0.5;
// Has to match the playfield times kScale: the pictures are scaled but not clipped, so a larger
// scale would run over labels and neighbours.
constexpr int kShotWidth = 196, kShotHeight = 239;  // the 392 × 478 playfield, halved
constexpr int kLabel = 18, kGap = 6;

struct Tile {
  const char* file;  // without .png
  const char* label;
  // Chooses both the directory and the label's colour; it alone tells the two "stage1" tiles
  // apart.
  bool classic = false;
};

// Fills the sheet left to right, then down. The file names must be those the scenes save under.
constexpr std::array kTiles = {
    Tile{"stage1", "classic: stage 1", true},
    Tile{"stage1", "stage 1"},
    Tile{"stage2", "stage 2"},
    Tile{"stage3", "stage 3"},
    Tile{"stage4", "stage 4"},
    Tile{"stage5", "stage 5"},
    Tile{"stage6", "stage 6"},
    Tile{"stage7", "stage 7"},
    Tile{"stage7-mines", "stage 7, mines"},
    Tile{"boss1", "boss 1"},
    Tile{"boss2", "boss 2"},
    Tile{"boss3", "boss 3"},
    Tile{"boss4", "boss 4"},
    Tile{"boss5", "boss 5"},
    Tile{"boss5b", "boss 5, the eye"},
    Tile{"boss6", "boss 6"},
    Tile{"boss6b", "boss 6, the heart"},
    Tile{"final-shield", "shield route"},
    Tile{"final-shield-gone", "shield route, open"},
    Tile{"final-open-core", "open route, the core"},
    Tile{"final-open-last-core", "open route, last core"},
    Tile{"feedback-burst", "a burst"},
    Tile{"feedback-bomb", "the bomb"},
    Tile{"feedback-warning", "a fight begins"},
    Tile{"feedback-boss-fall", "a boss falls"},
};

}  // namespace

void WriteLooksSheet(const std::filesystem::path& classicDir,
                     const std::filesystem::path& enhancedDir, const std::filesystem::path& file) {
  // Rounds up, so a part-filled last row still gets its space: 25 tiles make 5 rows, a 26th would
  // make 6.
  const int rows = (static_cast<int>(kTiles.size()) + kColumns - 1) / kColumns;
  const int width = kColumns * (kShotWidth + kGap) + kGap;
  const int height = rows * (kShotHeight + kLabel + kGap) + kGap;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.13, 0.14, 0.17);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 12);
  std::string missing;
  for (size_t i = 0; i < kTiles.size(); ++i) {
    const Tile& tile = kTiles[i];
    const std::filesystem::path png =
        (tile.classic ? classicDir : enhancedDir) / (std::string(tile.file) + ".png");
    cairo_surface_t* shot = cairo_image_surface_create_from_png(png.c_str());
    // Tile 7, for example, falls in column 2 of row 1: left is 6 + 2 * 202 = 410 and top is 6 +
    // 263 = 269.
    const int left = kGap + static_cast<int>(i % kColumns) * (kShotWidth + kGap);
    const int top = kGap + static_cast<int>(i / kColumns) * (kShotHeight + kLabel + kGap);
    if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS) {
      // Save and restore keep the offset and the half scale away from the label and the next tile.
      cairo_save(cr);
      cairo_translate(cr, left, top);
      cairo_scale(cr, kScale, kScale);
      cairo_set_source_surface(cr, shot, 0, 0);
      // The filter belongs to the source pattern, so it can be set only after the source.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
    } else {
      missing += " " + png.string();
    }
    cairo_surface_destroy(shot);
    if (tile.classic) {
      cairo_set_source_rgb(cr, 1.0, 0.8, 0.35);
    } else {
      cairo_set_source_rgb(cr, 0.85, 0.88, 0.95);
    }
    cairo_move_to(cr, left + 2, top + kShotHeight + 13);
    cairo_show_text(cr, tile.label);
  }
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(sheet, file.c_str());
  cairo_surface_destroy(sheet);
  // Comes before the check of the write status, so missing screenshots are the error reported when
  // both went wrong.
  if (!missing.empty()) throw std::runtime_error("screenshots missing:" + missing);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace zephyrion::screenshots
