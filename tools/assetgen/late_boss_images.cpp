// The fourth to sixth stage bosses: the fortress core with its pods, the gun fortress whose
// eye breaks free, and the hive with its heart.
#include <cmath>

#include "tools/assetgen/boss_art.hpp"
#include "tools/assetgen/draw.hpp"

namespace zephyrion::assetgen {
namespace {

constexpr Colour kFortressRed = Hex(0xff3a3a);
constexpr Colour kFortressSteel = Hex(0x5d6d8a);
constexpr Colour kGunViolet = Hex(0x4a3a6a);
constexpr Colour kGunPink = Hex(0xff4fa0);
constexpr Colour kHiveGreen = Hex(0x2a5a4a);
constexpr Colour kHivePurple = Hex(0xa050ff);

// The left edge of each aimed shot's muzzle, relative to the fifth boss, on row 307.
constexpr double kMuzzleX[4] = {7, 35, 285, 310};
constexpr double kMuzzleRow = 307;
constexpr double kShotSize = 12;

void DrawEye(cairo_t* cr, double cx, double cy, double r, Colour iris) {
  FillSphere(cr, cx, cy, r, Material(Hex(0x2a2438)));
  Glow(cr, cx, cy, r * 0.95, WithAlpha(iris, 0.7));
  FillSphere(cr, cx, cy, r * 0.6, Material(iris));
  FillEllipse(cr, cx, cy, r * 0.18, r * 0.42, Hex(0x1a0814));
  FillEllipse(cr, cx - r * 0.25, cy - r * 0.3, r * 0.1, r * 0.1, Hex(0xffffff, 0.9));
}

}  // namespace

// The core of the fourth boss. Its escorts (TEnemy08) drop from the two bays at x 50 and
// 200 just above its lower edge.
void DrawBoss4Core(cairo_t* cr) {
  const double axis = kBoss4CoreWidth / 2.0;
  const Tones hull = Material(kFortressSteel, 0.3);
  const Outline body = Mirrored(
      axis, {{0, 0}, {60, 2}, {120, 12}, {137, 30}, {137, 130}, {128, 162}, {100, 174}, {0, 176}});
  FillHull(cr, body, hull);
  Plating(cr, body, 34, 22, hull);
  const Tones inner = Material(Hex(0x46526a), 0.3);
  const Outline plate = Mirrored(axis, {{0, 18}, {62, 26}, {70, 80}, {56, 128}, {0, 140}});
  FillHull(cr, plate, inner);
  Plating(cr, plate, 28, 28, inner);
  for (double x : {50.0, 200.0}) {
    Hatch(cr, x - 2, 150, 28, 16, kFortressRed);
    Lamp(cr, x + 12, 146, 1.5, kFortressRed);
  }
  FillSphere(cr, axis, 78, 44, Material(Hex(0x3a4256), 0.3));
  Glow(cr, axis, 78, 40, WithAlpha(kFortressRed, 0.8));
  FillSphere(cr, axis, 78, 26, Material(kFortressRed));
  Lamp(cr, axis, 78, 8, Hex(0xffb0a0));
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4;
    StrokeLine(cr, axis + 30 * std::cos(a), 78 + 30 * std::sin(a), axis + 42 * std::cos(a),
               78 + 42 * std::sin(a), 3, Hex(0x7a88a4));
  }
  for (double x : {20.0, kBoss4CoreWidth - 20.0}) {
    FillSphere(cr, x, 44, 10, Material(Hex(0x6a7a98), 0.35));
    Lamp(cr, x, 44, 2, kFortressRed);
  }
}

// A side pod of the fourth boss. Its drones (TEnemy04) leave from its inner side at y 90.
void DrawBoss4Pod(cairo_t* cr, bool leftPod) {
  const Outline pod = {{10, 0},   {46, 0},   {54, 12}, {54, 92},
                       {46, 104}, {10, 104}, {2, 92},  {2, 12}};
  const Tones armour = Material(Hex(0xa8343a), 0.35);
  FillHull(cr, pod, armour);
  Plating(cr, pod, 26, 16, armour);
  FillHull(cr, {{12, 10}, {44, 10}, {46, 60}, {10, 60}}, Material(kFortressSteel, 0.3));
  Lamp(cr, 28, 35, 6, Hex(0xffd23f));
  const double inner = leftPod ? 44 : 0;
  Hatch(cr, inner, 84, 12, 18, Hex(0xffd23f));
}

// The fifth boss: a gun fortress that fills most of the playfield: a keel holding the great
// eye between two gun towers, over a gun deck. The four cannons at the towers' feet fire the
// aimed shots; the eye is the core that breaks free as the second phase. Player shots stop at
// its rectangle, so its hull reaches the rectangle's lower edge all along.
void DrawBoss5Fortress(cairo_t* cr) {
  const double axis = 165;
  const Tones hull = Material(kGunViolet, 0.3);
  const Outline body = Mirrored(axis, {{0, 0},
                                       {60, 4},
                                       {120, 14},
                                       {150, 30},
                                       {165, 60},
                                       {165, 308},
                                       {157, 319},
                                       {114, 319},
                                       {106, 310},
                                       {70, 310},
                                       {62, 319},
                                       {0, 319}});
  FillHull(cr, body, hull);
  Plating(cr, body, 30, 24, hull);
  const Tones towerTones = Material(Hex(0x5a4a7e), 0.32);
  for (int side : {-1, 1}) {
    const Outline tower = {{axis + side * 112.0, 70},
                           {axis + side * 160.0, 84},
                           {axis + side * 160.0, 288},
                           {axis + side * 114.0, 288}};
    FillHull(cr, tower, towerTones);
    Plating(cr, tower, 24, 16, towerTones);
    for (double y = 100; y < 280; y += 36)
      Lamp(cr, axis + side * 136.0, y, 1.4, kGunPink);
  }
  // The gun deck between the towers: a row of vents glowing with the bullets' pink.
  const Tones deckTones = Material(Hex(0x3e3260), 0.3);
  const Outline deck = Mirrored(axis, {{0, 270}, {104, 270}, {104, 306}, {0, 306}});
  FillHull(cr, deck, deckTones);
  for (int i = 0; i < 8; ++i) {
    const double x = axis - 96 + i * 24.5;
    Hatch(cr, x, 280, 18, 14, kGunPink);
  }
  const Tones keelTones = Material(Hex(0x3a2e56), 0.3);
  const Outline keel =
      Mirrored(axis, {{0, 30}, {66, 42}, {92, 100}, {80, 200}, {50, 250}, {0, 262}});
  FillHull(cr, keel, keelTones);
  Plating(cr, keel, 33, 30, keelTones);
  for (double x : kMuzzleX) {
    const double cx = x + kShotSize / 2;
    FillHull(cr, {{cx - 8, 268}, {cx + 8, 268}, {cx + 6, kMuzzleRow + 3}, {cx - 6, kMuzzleRow + 3}},
             Material(Hex(0x6a5a8a), 0.35));
    FillRect(cr, cx - 3, kMuzzleRow - 4, 6, 7, Hex(0x1a1024));
    Glow(cr, cx, kMuzzleRow + 4, 9, WithAlpha(kGunPink, 0.7));
  }
  DrawEye(cr, axis, 140, 48, kGunPink);
  for (double y : {52.0, 214.0, 240.0})
    Lamp(cr, axis, y, 2.6, kGunPink);
}

// The fifth boss's second phase: the freed eye in the shards of its armour, which close
// under it down to the lower edge.
void DrawBoss5Core(cairo_t* cr) {
  const Tones shardTones = Material(kGunViolet);
  for (int side : {-1, 1}) {
    const Outline shard = {{60 + side * 22.0, 14},
                           {60 + side * 58.0, 22},
                           {60 + side * 56.0, 62},
                           {60 + side * 26.0, 77}};
    FillHull(cr, shard, shardTones);
    Plating(cr, shard, 18, 15, shardTones);
    Lamp(cr, 60 + side * 46.0, 40, 1.6, kGunPink);
    Flame(cr, 60 + side * 42.0, 69, 8, 10, +1, kGunPink);
  }
  DrawEye(cr, 60, 40, 32, kGunPink);
}

// The sixth boss: a hive, its hull filling its rectangle down to the lower edge where player
// shots stop. Its mines (TEnemy13) leave through the band of vents 90 px above its
// lower edge; the drop shot comes from the great cannon at the bottom centre.
void DrawBoss6Hive(cairo_t* cr) {
  const Outline body = Mirrored(128, {{0, 0},
                                      {50, 2},
                                      {100, 10},
                                      {126, 30},
                                      {127, 100},
                                      {122, 138},
                                      {96, 154},
                                      {50, 159},
                                      {0, 160}});
  FillHull(cr, body, Material(kHiveGreen, 0.3));
  cairo_save(cr);
  TracePath(cr, body);
  cairo_clip(cr);
  for (int rib = -4; rib <= 4; ++rib) {
    cairo_new_path(cr);
    cairo_move_to(cr, 128 + rib * 30, 0);
    cairo_curve_to(cr, 128 + rib * 36, 60, 128 + rib * 30, 110, 128 + rib * 16, 160);
    SetColour(cr, Hex(0x123a2e, 0.8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 129.5 + rib * 30, 0);
    cairo_curve_to(cr, 129.5 + rib * 36, 60, 129.5 + rib * 30, 110, 129.5 + rib * 16, 160);
    SetColour(cr, Hex(0x6ab89a, 0.35));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  for (int i = 0; i < 7; ++i) {
    const double cx = 18 + 36.7 * i;
    FillSphere(cr, cx, 36, 11, Material(Hex(0x3a7a62)));
    Lamp(cr, cx, 36, 2, kHivePurple);
  }
  Hatch(cr, 4, 68, 248, 26, kHivePurple);
  for (int i = 1; i < 8; ++i)
    StrokeLine(cr, 4 + 31 * i, 69, 4 + 31 * i, 93, 2, Hex(0x2a5a4a));
  FillSphere(cr, 128, 142, 17, Material(Hex(0x4a8a72)));
  FillEllipse(cr, 128, 144, 11, 11, Hex(0x14060c));
  Glow(cr, 128, 146, 12, Hex(0xff3030, 0.8));
}

// The sixth boss's second phase: the hive's heart, torn open, still firing drop shots from
// its cannon at the bottom centre.
void DrawBoss6Heart(cairo_t* cr) {
  FillHull(
      cr,
      Mirrored(80, {{0, 0}, {40, 2}, {72, 14}, {79, 40}, {78, 84}, {62, 104}, {30, 109}, {0, 110}}),
      Material(Hex(0x3a6a58)));
  Glow(cr, 80, 44, 40, WithAlpha(kHivePurple, 0.6));
  FillSphere(cr, 80, 44, 24, Material(Hex(0x7a3ab0)));
  for (int i = 0; i < 6; ++i) {
    const double a = i * kPi / 3 + 0.3;
    StrokeLine(cr, 80 + 24 * std::cos(a), 44 + 24 * std::sin(a), 80 + 44 * std::cos(a),
               44 + 40 * std::sin(a), 2, Hex(0xc080ff, 0.8));
  }
  Lamp(cr, 80, 44, 7, Hex(0xe0b0ff));
  FillSphere(cr, 80, 93, 15, Material(Hex(0x4a8a72)));
  FillEllipse(cr, 80, 95, 10, 10, Hex(0x14060c));
  Glow(cr, 80, 96, 11, Hex(0xff3030, 0.8));
}

}  // namespace zephyrion::assetgen
