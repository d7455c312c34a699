/*
 * Draws the items of the given lists onto one tall PNG, in two passes. The first measures a cell
 * per item and places the cells in rows under their list's heading, which also yields the sheet's
 * height. The second creates the canvas at that height and draws headings and cells at the
 * recorded places. Cells point into the caller's lists, so the lists must stay unchanged until
 * drawing ends.
 */
#include "tools/assetgen/contact_sheet.hpp"

#include <algorithm>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>

#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/draw.hpp"

namespace zephyrion::assetgen {
namespace {

constexpr int kSheetWidth = 1400;
constexpr int kMargin = 12;
constexpr int kLabelHeight = 26;
constexpr int kHeadingHeight = 30;

cairo_surface_t* Decode(const ImageRecord& item) {
  cairo_surface_t* picture = DecodePng(item.png);
  if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot decode the picture of " + item.name);
  }
  return picture;
}

// Each item gets a cell: its patterns side by side (wrapping on narrow sheets), with the
// pattern grid outlined, over a label.
struct Cell {
  const ImageRecord* item;
  int index;
  int width, height;
  int columns;
};

Cell Measure(const ImageRecord& item, int index) {
  const int count = item.PatternCount();
  const int pw = item.ItemWidth() + 2, ph = item.ItemHeight() + 2;
  // Counts how many patterns fit across, each with 2 pixels for its outline: 32-wide patterns take
  // 34, and 1376 / 34 gives 40, so 100 patterns need 3 rows. The lower bound of 1 keeps an
  // overwide pattern from giving zero columns, by which the next line would divide.
  const int columns = std::max(1, std::min(count, (kSheetWidth - 2 * kMargin) / pw));
  const int rows = (count + columns - 1) / columns;
  // The floor of 190 leaves room for the label under a small item.
  return {&item, index, std::max(columns * pw, 190), rows * ph + kLabelHeight, columns};
}

void Label(cairo_t* cr, double x, double y, const std::string& text, double size, Colour c) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  SetColour(cr, c);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void DrawCell(cairo_t* cr, const Cell& cell, double x, double y) {
  const ImageRecord& item = *cell.item;
  cairo_surface_t* picture = Decode(item);
  const int pw = item.ItemWidth(), ph = item.ItemHeight();
  // The picture's own row length can differ from the cell's columns, so the pattern number is
  // split twice, once for the place on the sheet and once for the place in the picture.
  const int perRow = item.PictureWidth() / pw;
  for (int pattern = 0; pattern < item.PatternCount(); ++pattern) {
    const int column = pattern % cell.columns, row = pattern / cell.columns;
    const double px = x + column * (pw + 2) + 1;
    const double py = y + row * (ph + 2) + 1;
    // Transparent parts of the pattern show this black instead of the sheet's colour.
    FillRect(cr, px, py, pw, ph, Hex(0x000000));
    cairo_save(cr);
    cairo_rectangle(cr, px, py, pw, ph);
    cairo_clip(cr);
    const int sourceColumn = pattern % perRow, sourceRow = pattern / perRow;
    // Shifts the whole picture so that the wanted pattern lands on (px, py); for source column 3
    // of 32-wide patterns it starts 96 left of px. The clip hides the neighbours.
    cairo_set_source_surface(cr, picture, px - sourceColumn * pw, py - sourceRow * ph);
    cairo_paint(cr);
    cairo_restore(cr);
    // The half-pixel offset puts the line exactly on the one-pixel gap around the pattern.
    cairo_rectangle(cr, px - 0.5, py - 0.5, pw + 1, ph + 1);
    SetColour(cr, Hex(0x3a4460));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_surface_destroy(picture);
  char sizes[96];
  std::snprintf(sizes, sizeof sizes, "%dx%d x%d%s", pw, ph, item.PatternCount(),
                item.transparent ? "" : " opaque");
  const double labelY = y + cell.height - kLabelHeight;
  Label(cr, x, labelY + 11, std::to_string(cell.index) + " \"" + item.name + "\"", 11,
        Hex(0xe8f0ff));
  Label(cr, x, labelY + 23, sizes, 10, Hex(0x8a9ab8));
}

}  // namespace

void WriteContactSheet(const std::vector<ImageListFile>& lists, const std::filesystem::path& file) {
  struct Placed {
    Cell cell;
    double x, y;
  };
  std::vector<std::pair<std::string, double>> headings;
  std::vector<Placed> placed;
  double y = kMargin;
  for (const ImageListFile& list : lists) {
    headings.push_back({list.fileName, y});
    y += kHeadingHeight;
    double x = kMargin, rowHeight = 0;
    for (size_t i = 0; i < list.items.size(); ++i) {
      const Cell cell = Measure(list.items[i], static_cast<int>(i));
      // The second condition lets a cell too wide for the sheet stay at the start of its row
      // instead of leaving an empty row above it.
      if (x + cell.width > kSheetWidth - kMargin && x > kMargin) {
        x = kMargin;
        y += rowHeight + kMargin;
        rowHeight = 0;
      }
      placed.push_back({cell, x, y});
      x += cell.width + kMargin;
      rowHeight = std::max(rowHeight, static_cast<double>(cell.height));
    }
    y += rowHeight + 2 * kMargin;
  }
  Canvas sheet(kSheetWidth, static_cast<int>(y));
  cairo_t* cr = sheet.Context();
  FillRect(cr, 0, 0, kSheetWidth, y, Hex(0x141824));
  for (const auto& [name, top] : headings)
    Label(cr, kMargin, top + 20, name, 17, Hex(0xffd870));
  for (const Placed& p : placed)
    DrawCell(cr, p.cell, p.x, p.y);
  if (cairo_surface_write_to_png(sheet.Surface(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write the contact sheet " + file.string());
  }
}

}  // namespace zephyrion::assetgen
