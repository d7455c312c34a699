/*
 * Paints one of six small figures on a square tile, mostly in literal pixel coordinates.
 * DrawLastBoss lays the glow and hexagon first, then picks one figure routine, so the figure
 * covers the backing. No state is kept between calls; everything goes straight to the caller's
 * cairo context.
 */
#include "tools/assetgen/last_boss_art.hpp"

#include <cmath>

#include "tools/assetgen/draw.hpp"

namespace zephyrion::assetgen {
namespace {

// 24, the centre on both axes. Many coordinates below are plain pixels, so a new kLastBossSize
// would shift only what is tied to kC.
constexpr double kC = kLastBossSize / 2.0;
constexpr Tones kVoidHull{Hex(0x6a3a7a), Hex(0x3a1a48), Hex(0x14081c)};

void DrawBacking(cairo_t* cr, Colour accent) {
  Glow(cr, kC, kC, kC, WithAlpha(accent, 0.35));
  Outline hexagon;
  // Corners lie 60 degrees apart from the top one at (24, 2), leaving 2 pixels for the outline's
  // width.
  for (int i = 0; i < 6; ++i) {
    const double a = -kPi / 2 + i * kPi / 3;
    hexagon.push_back({kC + 22 * std::cos(a), kC + 22 * std::sin(a)});
  }
  FillHull(cr, hexagon, {Hex(0x2a1238, 0.9), Hex(0x1a0a24, 0.9), Hex(0x0c0410, 0.9)});
  StrokePath(cr, hexagon, 1.2, WithAlpha(Hex(0xb050ff), 0.8));
}

void Cells(cairo_t* cr) {
  const Colour coral = Hex(0xff6a4a);
  // The centres are about 14 apart with radius 7.5, so the cells overlap slightly and later ones
  // cover earlier ones.
  for (const auto& [x, y] : {std::pair{17.0, 19.0}, std::pair{31.0, 19.0}, std::pair{24.0, 31.0}}) {
    FillSphere(cr, x, y, 7.5, {Hex(0x9a4a5a), Hex(0x5a1a2a), Hex(0x200810)});
    TraceEllipse(cr, x, y, 7.5, 7.5);
    SetColour(cr, WithAlpha(coral, 0.9));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    Lamp(cr, x, y, 1.6, coral);
  }
}

void Carrier(cairo_t* cr) {
  const Colour yellow = Hex(0xffd23f);
  FillHull(cr, Mirrored(kC, {{0, 14}, {14, 16}, {21, 22}, {21, 31}, {16, 34}, {0, 35}}), kVoidHull);
  Hatch(cr, 8, 27, 32, 5, yellow);
  Lamp(cr, kC, 20, 2, yellow);
}

void Battleship(cairo_t* cr) {
  const Colour orange = Hex(0xff8a1c);
  FillHull(cr, Mirrored(kC, {{0, 12}, {12, 14}, {21, 20}, {21, 32}, {14, 36}, {0, 36}}), kVoidHull);
  // Panels start at x 8, 16.5, 25 and 33.5, with 2.5 pixels between them.
  for (int i = 0; i < 4; ++i)
    Hatch(cr, 8 + 8.5 * i, 26, 6, 7, orange);
  Lamp(cr, kC, 18, 1.8, orange);
}

void CoreWithPods(cairo_t* cr) {
  const Colour red = Hex(0xff3a3a);
  // The pods span x 8-15 and 33-40; the core, drawn afterwards from 14 to 34, overlaps each by a
  // pixel.
  for (double x : {8.0, 33.0})
    FillHull(cr, {{x, 14}, {x + 7, 14}, {x + 7, 34}, {x, 34}}, kVoidHull);
  FillSphere(cr, kC, kC, 10, {Hex(0x6a3a7a), Hex(0x3a1a48), Hex(0x14081c)});
  Glow(cr, kC, kC, 9, WithAlpha(red, 0.9));
  Lamp(cr, kC, kC, 4, red);
}

void Fortress(cairo_t* cr) {
  const Colour pink = Hex(0xff4fa0);
  FillHull(cr, Mirrored(kC, {{0, 8}, {12, 10}, {18, 18}, {18, 36}, {14, 40}, {0, 40}}), kVoidHull);
  for (double x : {13.0, 19.0, 29.0, 35.0})
    Lamp(cr, x, 39, 1.2, pink);
  FillSphere(cr, kC, 23, 8, {Hex(0x6a3a7a), Hex(0x3a1a48), Hex(0x14081c)});
  Glow(cr, kC, 23, 7, WithAlpha(pink, 0.9));
  FillEllipse(cr, kC, 23, 1.6, 4, Hex(0xffd0e8));
}

void Hive(cairo_t* cr) {
  const Colour purple = Hex(0xa050ff);
  FillHull(cr, Mirrored(kC, {{0, 9}, {12, 11}, {19, 18}, {18, 30}, {10, 38}, {0, 40}}), kVoidHull);
  Hatch(cr, 9, 21, 30, 5, purple);
  for (double x : {15.0, 24.0, 33.0})
    Lamp(cr, x, 15, 1.4, purple);
  Glow(cr, kC, 35, 5, Hex(0xff3030, 0.9));
}

}  // namespace

void DrawLastBoss(cairo_t* cr, int number) {
  // Repeats each figure's own accent colour in number order, so change both together. The index
  // requires number to be 1 to 6.
  constexpr Colour kAccents[6] = {Hex(0xff6a4a), Hex(0xffd23f), Hex(0xff8a1c),
                                  Hex(0xff3a3a), Hex(0xff4fa0), Hex(0xa050ff)};
  DrawBacking(cr, kAccents[number - 1]);
  switch (number) {
    case 1:
      Cells(cr);
      break;
    case 2:
      Carrier(cr);
      break;
    case 3:
      Battleship(cr);
      break;
    case 4:
      CoreWithPods(cr);
      break;
    case 5:
      Fortress(cr);
      break;
    default:
      Hive(cr);
      break;
  }
}

}  // namespace zephyrion::assetgen
