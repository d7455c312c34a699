// ImagesLast.dxg: the final battle. The enemy here is darkness itself: near-black violet bodies
// that show only by their crimson glow. Against it stands the one figure of warm white light.
#include <cmath>

#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/hazard_signs.hpp"
#include "tools/assetgen/image_lists.hpp"
#include "tools/assetgen/last_boss_art.hpp"

namespace zephyrion::assetgen {
namespace {

constexpr Colour kVoid = Hex(0x160a1e);
constexpr Colour kVoidEdge = Hex(0x3a1248);
constexpr Colour kCrimson = Hex(0xff2a4a);
constexpr Colour kLightGold = Hex(0xffc850);

// The dark descends centred to Y 120 and ends 80 px tall, so its lower edge (200) stays above
// the rising figure's top (221) until the figure has risen to it.
constexpr int kDarkWidth = 128, kDarkHeight = 80;
// The figure rises from (146, 221); 36 wide, it lies within the dark's 132..260.
constexpr int kFigureWidth = 36, kFigureHeight = 72;
// The masked core: its burst shots start at x = its height / 2, so a height of its width less
// one small shot puts them at the centre of the mask bomb that releases them.
constexpr int kMaskWidth = 132, kMaskHeight = 120;

void DrawDark(cairo_t* cr) {
  const double cx = kDarkWidth / 2.0, cy = kDarkHeight / 2.0;
  GlowEllipse(cr, cx, cy, cx, cy, WithAlpha(kCrimson, 0.55));
  for (int i = 0; i < 10; ++i) {
    const double a = i * kPi / 5 + 0.2;
    const double x = cx + 50 * std::cos(a), y = cy + 30 * std::sin(a);
    StrokePath(cr,
               {{cx + 40 * std::cos(a), cy + 22 * std::sin(a)},
                {x, y},
                {x + 8 * std::cos(a + 0.6), y + 6 * std::sin(a + 0.6)}},
               2.2, Hex(0x5a1a3a), false);
  }
  cairo_pattern_t* depth = cairo_pattern_create_radial(cx, cy, 4, cx, cy, 54);
  cairo_pattern_add_color_stop_rgba(depth, 0, kVoid.r, kVoid.g, kVoid.b, 1);
  cairo_pattern_add_color_stop_rgba(depth, 1, kVoidEdge.r, kVoidEdge.g, kVoidEdge.b, 1);
  TraceEllipse(cr, cx, cy, 54, 30);
  cairo_set_source(cr, depth);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(depth);
  SetColour(cr, kCrimson);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  GlowEllipse(cr, cx, cy, 10, 24, WithAlpha(kCrimson, 0.9));
  FillEllipse(cr, cx, cy, 3, 17, Hex(0xffb0c0));
}

// The rising figure: a slender shape of warm light with folded wings.
void DrawFigure(cairo_t* cr) {
  const double cx = kFigureWidth / 2.0;
  GlowEllipse(cr, cx, 36, 18, 36, WithAlpha(kLightGold, 0.45));
  for (int side : {-1, 1}) {
    TracePath(cr, {{cx + side * 4.0, 18},
                   {cx + side * 17.0, 26},
                   {cx + side * 13.0, 50},
                   {cx + side * 5.0, 40}});
    SetColour(cr, Hex(0xffe8a8, 0.65));
    cairo_fill(cr);
  }
  TracePath(cr, {{cx, 15}, {cx + 6, 20}, {cx + 7, 68}, {cx, 71}, {cx - 7, 68}, {cx - 6, 20}});
  cairo_pattern_t* robe = cairo_pattern_create_linear(0, 15, 0, 71);
  cairo_pattern_add_color_stop_rgba(robe, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(robe, 1, kLightGold.r, kLightGold.g, kLightGold.b, 0.6);
  cairo_set_source(cr, robe);
  cairo_fill(cr);
  cairo_pattern_destroy(robe);
  Glow(cr, cx, 9, 9, WithAlpha(kWhite, 0.7));
  FillEllipse(cr, cx, 9, 4.5, 5, kWhite);
  cairo_new_path(cr);
  cairo_arc(cr, cx, 7, 7, kPi * 1.1, kPi * 1.9);
  SetColour(cr, kLightGold);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

Outline MaskShape(double axis) {
  return Mirrored(axis,
                  {{0, 4}, {30, 6}, {52, 16}, {62, 36}, {60, 66}, {50, 92}, {30, 110}, {0, 117}});
}

void DrawMaskFace(cairo_t* cr, double axis, double crack) {
  FillHull(cr, MaskShape(axis), {Hex(0x5a2a6a), kVoidEdge, kVoid});
  for (int side : {-1, 1}) {
    const double ex = axis + side * 24;
    GlowEllipse(cr, ex, 50, 16, 9, WithAlpha(kCrimson, 0.8));
    TracePath(cr, {{ex - 13, 50}, {ex - 2, 43}, {ex + 13, 48}, {ex + 2, 56}});
    SetColour(cr, Hex(0xffa0b0));
    cairo_fill(cr);
  }
  StrokePath(cr, {{axis - 18, 86}, {axis, 92}, {axis + 18, 86}}, 2.5, kCrimson, false);
  StrokePath(cr, {{axis, 6}, {axis, 28}}, 1.5, Hex(0x8a4a9a), false);
  if (crack > 0) {
    const Outline crackLine = {{axis, 4},      {axis - 5, 24},  {axis + 4, 40}, {axis - 3, 62},
                               {axis + 5, 80}, {axis - 2, 100}, {axis + 1, 117}};
    StrokePath(cr, crackLine, 5 * crack, WithAlpha(kCrimson, 0.6), false);
    StrokePath(cr, crackLine, 1.6, Hex(0xffe0e8), false);
  }
}

// The masked core and its death over exactly four patterns: whole, cracked, split apart with
// light pouring out, shattered in a flash.
void DrawMaskCore(cairo_t* cr, int pattern) {
  const double axis = kMaskWidth / 2.0;
  if (pattern < 2) {
    Glow(cr, axis, 60, 62, WithAlpha(kCrimson, 0.3 + 0.2 * pattern));
    DrawMaskFace(cr, axis, pattern);
    return;
  }
  const double apart = pattern == 2 ? 7 : 20;
  const double tilt = pattern == 2 ? 0.06 : 0.3;
  Glow(cr, axis, 60, 30 + 26 * (pattern - 2), WithAlpha(Hex(0xff6a8a), 0.9));
  for (int side : {-1, 1}) {
    cairo_save(cr);
    cairo_translate(cr, axis + side * apart, 60 + (pattern - 2) * 8);
    cairo_rotate(cr, side * tilt);
    cairo_translate(cr, -axis, -60);
    cairo_rectangle(cr, side < 0 ? 0 : axis, 0, axis, kMaskHeight);
    cairo_clip(cr);
    if (pattern == 3) {
      cairo_push_group(cr);
      DrawMaskFace(cr, axis, 1);
      cairo_pop_group_to_source(cr);
      cairo_paint_with_alpha(cr, 0.55);
    } else {
      DrawMaskFace(cr, axis, 1);
    }
    cairo_restore(cr);
  }
  GlowEllipse(cr, axis, 60, 8 + 10 * (pattern - 2), 44, WithAlpha(Hex(0xffe0e8), 0.9));
  if (pattern == 3) {
    Scatter scatter(3);
    for (int shard = 0; shard < 12; ++shard) {
      const double a = scatter.Between(0, 2 * kPi), d = scatter.Between(18, 56);
      const double x = axis + d * std::cos(a), y = 60 + d * 0.9 * std::sin(a);
      FillHull(cr, {{x, y - 4}, {x + 4, y + 2}, {x - 3, y + 3}}, {Hex(0x8a4a9a), kVoidEdge, kVoid});
      Glow(cr, x, y, 3, WithAlpha(kCrimson, 0.6));
    }
  }
}

// The mask bomb: a small mask with a burning fuse.
void DrawMaskBomb(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 2, 5);
  cairo_scale(cr, 16.0 / kMaskWidth, 19.0 / kMaskHeight);
  DrawMaskFace(cr, kMaskWidth / 2.0, 0);
  cairo_restore(cr);
  StrokeLine(cr, 10, 5, 11, 2, 1.2, Hex(0x8a4a9a));
  Lamp(cr, 11, 2.2, 1.6, Hex(0xff6040));
}

// The falling star turns a fifth of a turn over its eight looping patterns and twinkles.
void DrawStar(cairo_t* cr, int pattern) {
  const double turn = pattern * (2 * kPi / 5) / 8;
  const double pulse = 0.75 + 0.25 * std::cos(pattern * 2 * kPi / 8);
  Glow(cr, 10, 10, 10, Hex(0xffd84a, 0.7 * pulse));
  Outline star;
  for (int i = 0; i < 10; ++i) {
    const double a = -kPi / 2 + turn + i * kPi / 5;
    const double r = i % 2 == 0 ? 8.5 : 3.6;
    star.push_back({10 + r * std::cos(a), 10 + r * std::sin(a)});
  }
  FillHull(cr, star, Material(Hex(0xffd84a)));
  FillEllipse(cr, 10, 10, 2.2 * pulse, 2.2 * pulse, kWhite);
}

// A hazard ray: a capsule of energy in the hazard's colour, bands streaming down it, its sign
// pulsing in the middle. Four looping patterns.
void DrawRay(cairo_t* cr, int pattern, Colour c,
             void (*sign)(cairo_t*, double, double, double, double, Colour)) {
  GlowEllipse(cr, 12, 20, 12, 20, WithAlpha(c, 0.6));
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 12, 10, 8, kPi, 2 * kPi);
  cairo_arc(cr, 12, 30, 8, 0, kPi);
  cairo_close_path(cr);
  SetColour(cr, WithAlpha(Mix(c, kBlack, 0.55), 0.85));
  cairo_fill_preserve(cr);
  cairo_clip(cr);
  for (int band = 0; band < 3; ++band) {
    const double y = std::fmod(pattern * 5.0 + band * 20.0, 40.0) - 2;
    FillRect(cr, 0, y, 24, 3, WithAlpha(Mix(c, kWhite, 0.4), 0.55));
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 12, 10, 8, kPi, 2 * kPi);
  cairo_arc(cr, 12, 30, 8, 0, kPi);
  cairo_close_path(cr);
  SetColour(cr, Mix(c, kWhite, 0.3));
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  const double pulse = 1 + 0.12 * std::sin(pattern * kPi / 2);
  sign(cr, 12, 20, 5.5 * pulse, 1.8, Mix(c, kWhite, 0.6));
}

}  // namespace

std::vector<ImageRecord> MakeFinalImages() {
  std::vector<ImageRecord> items;
  items.push_back(MakeItem("Dark", kDarkWidth, kDarkHeight, DrawDark));
  items.push_back(MakeItem("I", kFigureWidth, kFigureHeight, DrawFigure));
  items.push_back(MakeItem("Dark2", kMaskWidth, kMaskHeight, 4, DrawMaskCore));
  items.push_back(MakeItem("Bommber", 20, 24, DrawMaskBomb));
  items.push_back(MakeItem("star", 20, 20, 8, DrawStar));
  for (int number = 1; number <= 6; ++number) {
    items.push_back(MakeItem("Boss" + std::to_string(number), kLastBossSize, kLastBossSize,
                             [number](cairo_t* cr) { DrawLastBoss(cr, number); }));
  }
  items.push_back(MakeItem("stop", 24, 40, 4, [](cairo_t* cr, int pattern) {
    DrawRay(cr, pattern, kStopRed, DrawNoFireSign);
  }));
  items.push_back(MakeItem("Bust", 24, 40, 4, [](cairo_t* cr, int pattern) {
    DrawRay(cr, pattern, kBustGold, DrawSpeedSign);
  }));
  items.push_back(MakeItem("Return", 24, 40, 4, [](cairo_t* cr, int pattern) {
    DrawRay(cr, pattern, kReturnViolet, DrawReverseSign);
  }));
  return items;
}

}  // namespace zephyrion::assetgen
