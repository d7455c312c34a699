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
  GlowEllipse(cr, cx, cy, cx, cy, WithAlpha(kCrimson, 0.5));
  // Tendrils of darkness lick out of the rim, glowing crimson at their tips.
  Scatter scatter(5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 16; ++i) {
    const double a = i * kPi / 8 + scatter.Between(-0.15, 0.15);
    const double reach = scatter.Next();
    const double bend = scatter.Between(-0.25, 0.25);
    const double x0 = cx + 50 * std::cos(a), y0 = cy + 27 * std::sin(a);
    const double x1 = cx + (56 + 5 * reach) * std::cos(a + bend);
    const double y1 = cy + (32 + 6 * reach) * std::sin(a + bend);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, cx + 56 * std::cos(a), cy + 31 * std::sin(a), x1, y1, x1, y1);
    cairo_pattern_t* fade = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgba(fade, 0, kVoidEdge.r, kVoidEdge.g, kVoidEdge.b, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, kCrimson.r, kCrimson.g, kCrimson.b, 0.9);
    cairo_set_source(cr, fade);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_pattern_destroy(fade);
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
  // A slow swirl inside the void.
  for (int arm = 0; arm < 3; ++arm) {
    cairo_new_path(cr);
    for (int step = 0; step <= 16; ++step) {
      const double t = step / 16.0;
      const double a = arm * 2 * kPi / 3 + t * 2.4;
      cairo_line_to(cr, cx + (16 + 30 * t) * std::cos(a), cy + (10 + 15 * t) * std::sin(a));
    }
    SetColour(cr, Hex(0x6a2a7a, 0.6));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  GlowEllipse(cr, cx, cy, 12, 24, WithAlpha(kCrimson, 0.9));
  TraceEllipse(cr, cx, cy, 12, 19);
  SetColour(cr, Hex(0xff6a80, 0.8));
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  FillEllipse(cr, cx, cy, 3, 16, Hex(0xffb0c0));
}

// The rising figure: a slender shape of warm light under a halo, its wings folded behind it.
void DrawFigure(cairo_t* cr) {
  const double cx = kFigureWidth / 2.0;
  GlowEllipse(cr, cx, 36, 18, 36, WithAlpha(kLightGold, 0.4));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int side : {-1, 1}) {
    for (int feather = 0; feather < 4; ++feather) {
      const double spread = 9 + feather * 2.5, drop = 34 + feather * 7;
      cairo_new_path(cr);
      cairo_move_to(cr, cx + side * 4, 19);
      cairo_curve_to(cr, cx + side * (spread + 4), 14 + feather * 2, cx + side * (spread + 2),
                     drop - 12, cx + side * (spread - 3), drop);
      SetColour(cr, Hex(0xffe8a8, 0.75 - feather * 0.12));
      cairo_set_line_width(cr, 2.2 - feather * 0.3);
      cairo_stroke(cr);
    }
  }
  TracePath(cr, {{cx, 15},
                 {cx + 4.5, 19},
                 {cx + 5, 40},
                 {cx + 8, 70},
                 {cx, 71.5},
                 {cx - 8, 70},
                 {cx - 5, 40},
                 {cx - 4.5, 19}});
  cairo_pattern_t* robe = cairo_pattern_create_linear(0, 15, 0, 71);
  cairo_pattern_add_color_stop_rgba(robe, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(robe, 1, kLightGold.r, kLightGold.g, kLightGold.b, 0.55);
  cairo_set_source(cr, robe);
  cairo_fill(cr);
  cairo_pattern_destroy(robe);
  StrokeLine(cr, cx, 24, cx, 66, 0.8, Hex(0xffd890, 0.6));
  Glow(cr, cx, 10, 9, WithAlpha(kWhite, 0.7));
  FillEllipse(cr, cx, 10, 4, 4.6, kWhite);
  TraceEllipse(cr, cx, 4, 6.5, 2);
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
    // Slanted down towards the nose: a glare, not a gaze.
    TracePath(
        cr, {{ex - side * 13, 54}, {ex - side * 1, 44}, {ex + side * 13, 45}, {ex + side * 2, 55}});
    SetColour(cr, Hex(0xffa0b0));
    cairo_fill(cr);
  }
  GlowEllipse(cr, axis, 88, 22, 6, WithAlpha(kCrimson, 0.6));
  StrokePath(cr, {{axis - 20, 92}, {axis - 8, 85}, {axis, 88}, {axis + 8, 85}, {axis + 20, 92}},
             2.5, kCrimson, false);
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

// The mask bomb: a small mask with a burning fuse. It is lethal and falls through a busy
// field, so unlike the masked core it burns: a crimson halo, a hot rim and glaring eyes.
void DrawMaskBomb(cairo_t* cr) {
  GlowEllipse(cr, 10, 14, 10, 10, WithAlpha(kCrimson, 0.75));
  cairo_save(cr);
  cairo_translate(cr, 2, 5);
  cairo_scale(cr, 16.0 / kMaskWidth, 19.0 / kMaskHeight);
  DrawMaskFace(cr, kMaskWidth / 2.0, 0);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 2, 5);
  cairo_scale(cr, 16.0 / kMaskWidth, 19.0 / kMaskHeight);
  StrokePath(cr, MaskShape(kMaskWidth / 2.0), 12, Hex(0xff6a80));
  cairo_restore(cr);
  for (double x : {6.9, 13.1})
    Lamp(cr, x, 11, 1.3, Hex(0xffa0b0));
  StrokeLine(cr, 10, 5, 11, 2.2, 1.4, Hex(0xc080d0));
  Lamp(cr, 11, 2.2, 1.8, Hex(0xffb040));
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

// A hazard ray: a bolt of energy in the hazard's colour that falls head first, its head a
// disc carrying the hazard's sign large enough to read at a glance, its tail streaming bands
// upward. Four looping patterns: the bands stream and the head pulses.
void DrawRay(cairo_t* cr, int pattern, Colour c,
             void (*sign)(cairo_t*, double, double, double, double, Colour)) {
  constexpr double kHeadX = 12, kHeadY = 28, kHeadR = 10.5;
  const double pulse = 0.5 + 0.5 * std::cos(pattern * kPi / 2);
  GlowEllipse(cr, 12, 22, 12, 20, WithAlpha(c, 0.35));
  cairo_new_path(cr);
  cairo_move_to(cr, kHeadX - 3, 0);
  cairo_line_to(cr, kHeadX + 3, 0);
  cairo_line_to(cr, kHeadX + kHeadR * 0.85, kHeadY - 4);
  cairo_line_to(cr, kHeadX - kHeadR * 0.85, kHeadY - 4);
  cairo_close_path(cr);
  cairo_pattern_t* tail = cairo_pattern_create_linear(0, 0, 0, kHeadY);
  cairo_pattern_add_color_stop_rgba(tail, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(tail, 1, c.r, c.g, c.b, 0.75);
  cairo_set_source(cr, tail);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(tail);
  cairo_save(cr);
  cairo_clip(cr);
  const Colour band = Mix(c, kWhite, 0.6);
  for (int i = 0; i < 3; ++i) {
    const double y = std::fmod(pattern * 2.5 + i * 10.0, 30.0) - 3;
    FillRect(cr, 0, y, 24, 2, WithAlpha(band, 0.25 + 0.6 * y / kHeadY));
  }
  cairo_restore(cr);
  Glow(cr, kHeadX, kHeadY, kHeadR + 2, WithAlpha(c, 0.5 + 0.35 * pulse));
  FillEllipse(cr, kHeadX, kHeadY, kHeadR - 0.5, kHeadR - 0.5, Mix(c, kBlack, 0.55));
  TraceEllipse(cr, kHeadX, kHeadY, kHeadR - 1, kHeadR - 1);
  SetColour(cr, Mix(c, kWhite, 0.2 + 0.3 * pulse));
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  sign(cr, kHeadX, kHeadY, 5.6, 1.9, Mix(c, kWhite, 0.55 + 0.3 * pulse));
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
