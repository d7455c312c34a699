// ImagesSys.dxg: the three screens, 392 x 478 like the playfield. The shell writes white
// 12-point text over them (the frame rate at the top left, the high score at the top right on
// the title; two lines in the middle of the others), so those places are kept dark and plain.
#include <cmath>

#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/image_lists.hpp"
#include "tools/assetgen/lettering.hpp"
#include "tools/assetgen/player_art.hpp"

namespace zephyrion::assetgen {
namespace {

constexpr int kWidth = 392, kHeight = 478;
constexpr double kCentre = kWidth / 2.0;
constexpr Colour kLogoInk = Hex(0xeafaff);
constexpr Colour kLogoGlow = Hex(0x3fdcff);

void DrawStarfield(cairo_t* cr, uint32_t seed, int count) {
  Scatter scatter(seed);
  for (int i = 0; i < count; ++i) {
    const double x = scatter.Between(0, kWidth), y = scatter.Between(18, kHeight);
    const double bright = scatter.Between(0.25, 1.0);
    const double tint = scatter.Next();
    const Colour c = tint < 0.15 ? Hex(0xffd8a0) : (tint < 0.3 ? Hex(0xa0c8ff) : kWhite);
    const double r = bright > 0.93 ? 1.2 : 0.6;
    FillEllipse(cr, x, y, r, r, WithAlpha(c, bright));
    if (bright > 0.93) Glow(cr, x, y, 4, WithAlpha(c, 0.4));
  }
}

void DrawLogo(cairo_t* cr, double top, double height) {
  const LetterStyle style{height, height * 0.12, height * 0.12};
  DrawCentredText(cr, "ZEPHYRION", kCentre, top, style, kLogoInk, kLogoGlow);
  const double half = TextWidth("ZEPHYRION", style) / 2;
  StrokeLine(cr, kCentre - half, top + height * 1.35, kCentre + half, top + height * 1.35, 1.2,
             WithAlpha(kLogoGlow, 0.7));
}

// A dark plate under the shell's two text lines, so they read over whatever lies behind.
void DrawTextPlate(cairo_t* cr, double top, Colour edge) {
  FillRect(cr, 56, top, kWidth - 112, 56, Hex(0x0a0816, 0.92));
  StrokeLine(cr, 56, top, kWidth - 56, top, 1.0, WithAlpha(edge, 0.8));
  StrokeLine(cr, 56, top + 56, kWidth - 56, top + 56, 1.0, WithAlpha(edge, 0.8));
}

void DrawTitle(cairo_t* cr) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kHeight);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.02, 0.024, 0.06);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.04, 0.05, 0.14);
  cairo_rectangle(cr, 0, 0, kWidth, kHeight);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  GlowEllipse(cr, 120, 300, 220, 120, Hex(0x5a2a9a, 0.35));
  GlowEllipse(cr, 300, 150, 180, 90, Hex(0x1a5aa0, 0.3));
  DrawStarfield(cr, 2024, 170);
  DrawLogo(cr, 104, 36);
  LetterStyle small{8, 1.3, 1.5};
  DrawCentredText(cr, "THE LAST WIND OF THE FAR STARS", kCentre, 168, small, Hex(0xb8d8ff),
                  Hex(0x3f8cff));
  cairo_save(cr);
  cairo_translate(cr, kCentre - 40, 230);
  cairo_scale(cr, 2.5, 2.5);
  DrawPlayerShip(cr);
  cairo_restore(cr);
  Glow(cr, kCentre, 318, 26, Hex(0x3fdcff, 0.35));
  DrawCentredText(cr, "PRESS Z OR SPACE", kCentre, 370, {10, 1.6, 1.5}, kWhite, kLogoGlow);
  DrawCentredText(cr, "F1-F7  SELECT STAGE", kCentre, 394, small, Hex(0xb8d8ff), kLogoGlow);
  const LetterStyle tiny{6, 1.1, 1.0};
  DrawCentredText(cr, "ARROWS MOVE   Z FIRE   X BOMB", kCentre, 432, tiny, Hex(0x8aa0c0),
                  Hex(0x3f5a8a));
  DrawCentredText(cr, "TAB PAUSE   ESC QUIT", kCentre, 446, tiny, Hex(0x8aa0c0), Hex(0x3f5a8a));
}

// The end screens veil the battlefield, which goes on moving behind them.
void DrawVeil(cairo_t* cr, Colour tint) {
  FillRect(cr, 0, 0, kWidth, kHeight, WithAlpha(Mix(Hex(0x06040e), tint, 0.08), 0.62));
}

void DrawGameOver(cairo_t* cr) {
  const Colour crimson = Hex(0xff3a5a);
  DrawVeil(cr, crimson);
  DrawCentredText(cr, "GAME OVER", kCentre, 118, {30, 3.6, 3}, Hex(0xffe0e6), crimson);
  DrawTextPlate(cr, 190, crimson);
  DrawLogo(cr, 300, 12);
}

void DrawClear(cairo_t* cr) {
  const Colour gold = Hex(0xffc850);
  DrawVeil(cr, gold);
  for (int ray = 0; ray < 9; ++ray) {
    const double a = kPi / 2 + (ray - 4) * 0.16;
    StrokeLine(cr, kCentre, -40, kCentre + 600 * std::cos(a), -40 + 600 * std::sin(a), 10,
               WithAlpha(gold, 0.07));
  }
  DrawCentredText(cr, "ALL CLEAR", kCentre, 118, {30, 3.6, 3}, Hex(0xfff6dc), gold);
  DrawTextPlate(cr, 210, gold);
  DrawLogo(cr, 320, 12);
}

}  // namespace

std::vector<ImageRecord> MakeScreenImages() {
  std::vector<ImageRecord> items;
  // The title is the one picture of the first frame: stored, it decodes in a third of the
  // time (0.5 MB more in the Data folder).
  ImageRecord title = MakeItem("Title", kWidth, kHeight, DrawTitle, Cutout::kOpaque);
  title.png = StoredPng(title.png);
  items.push_back(std::move(title));
  items.push_back(MakeItem("over", kWidth, kHeight, DrawGameOver));
  items.push_back(MakeItem("Clear", kWidth, kHeight, DrawClear));
  return items;
}

}  // namespace zephyrion::assetgen
