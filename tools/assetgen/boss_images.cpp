// Images3.dxg: the stage bosses and their bullets. Bosses are heavy plated hulls lit from the
// upper left; each carries the accent colour of the minions it releases, and its hatches and
// guns sit exactly where its timeline makes things appear.
#include <cmath>

#include "tools/assetgen/boss_art.hpp"
#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/image_lists.hpp"

namespace zephyrion::assetgen {
namespace {

constexpr Colour kBossPink = Hex(0xff2a6d);
constexpr Colour kWindAmber = Hex(0xffb020);

// The first boss is a swarm of cells; each piece is a cell caught in the middle of dividing.
void DrawCell(cairo_t* cr) {
  const Colour coral = Hex(0xff6a4a);
  Glow(cr, 18, 18, 18, WithAlpha(coral, 0.35));
  for (const auto& [cx, r] : {std::pair{12.5, 10.5}, std::pair{23.5, 10.5}}) {
    cairo_pattern_t* membrane = cairo_pattern_create_radial(cx - 3, 15, 1, cx, 18, r);
    cairo_pattern_add_color_stop_rgba(membrane, 0, 1.0, 0.75, 0.6, 0.55);
    cairo_pattern_add_color_stop_rgba(membrane, 0.8, coral.r, coral.g, coral.b, 0.8);
    cairo_pattern_add_color_stop_rgba(membrane, 1, 0.6, 0.15, 0.1, 0.95);
    TraceEllipse(cr, cx, 18, r, r * 1.1);
    cairo_set_source(cr, membrane);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(membrane);
    SetColour(cr, Hex(0xffc0a8, 0.8));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  FillSphere(cr, 12.5, 17, 4.2, Material(Hex(0xa01830)));
  FillSphere(cr, 23.5, 19, 4.2, Material(Hex(0xa01830)));
  Lamp(cr, 12.5, 17, 1.2, Hex(0xffe070));
  Lamp(cr, 23.5, 19, 1.2, Hex(0xffe070));
}

// The second boss: a carrier as wide as the playfield. Its minions drop from the long
// hangar slit along its underside (from y 70).
void DrawCarrier(cairo_t* cr) {
  const Colour yellow = Hex(0xffd23f);
  for (double x : {96.0, 160.0, 232.0, 296.0})
    Flame(cr, x, 4, 10, 6, -1, Hex(0xffb040));
  FillHull(cr,
           Mirrored(196, {{0, 0},
                          {50, 3},
                          {130, 10},
                          {178, 18},
                          {196, 30},
                          {196, 80},
                          {188, 91},
                          {150, 95},
                          {0, 96}}),
           Material(Hex(0x7c7a58)));
  FillHull(cr, Mirrored(196, {{0, 6}, {22, 9}, {30, 34}, {0, 40}}), Material(Hex(0x5a5a40)));
  Lamp(cr, 196, 24, 4, yellow);
  for (int i = 1; i <= 7; ++i) {
    const double x = 48 * i + 8;
    StrokeLine(cr, x, 36, x, 62, 1.0, Hex(0x3a3a28));
    Lamp(cr, x, 58, 1.4, yellow);
  }
  Hatch(cr, 6, 66, 380, 24, yellow);
  for (double x : {30.0, 362.0})
    FillSphere(cr, x, 40, 9, Material(Hex(0x9a9870)));
}

// The third boss: a battleship with twelve hangar bays. Each row of darts launches from
// them at x = 33 i, y 50.
void DrawBattleship(cairo_t* cr) {
  const Colour orange = Hex(0xff8a1c);
  FillHull(cr,
           Mirrored(193.5, {{0, 0},
                            {60, 2},
                            {150, 8},
                            {185, 16},
                            {193.5, 30},
                            {193.5, 72},
                            {180, 82},
                            {120, 84},
                            {0, 84}}),
           Material(Hex(0x6a7080)));
  FillHull(cr, Mirrored(193.5, {{0, 4}, {30, 8}, {38, 30}, {0, 36}}), Material(Hex(0x8a90a0)));
  Lamp(cr, 193.5, 20, 3.5, orange);
  for (double x : {60.0, 120.0, 267.0, 327.0}) {
    FillSphere(cr, x, 26, 7, Material(Hex(0x8a90a0)));
    StrokeLine(cr, x, 26, x, 38, 3, Hex(0x3a3e48));
  }
  for (int i = 0; i < 12; ++i) {
    Hatch(cr, 33 * i - 1, 47, 26, 30, orange);
    Lamp(cr, 33 * i + 12, 44, 1.2, orange);
  }
}

void DrawBossBullet(cairo_t* cr, Colour ring) {
  Orb(cr, 6, 6, 6, ring);
}

// The drop shot: a heavy armoured shell with a hot red core, plainly sturdier than the small
// orbs; player shots only glance off it.
void DrawBigShot(cairo_t* cr) {
  Glow(cr, 14, 14, 14, Hex(0xff3030, 0.55));
  FillSphere(cr, 14, 14, 12.5, Material(Hex(0x5a6070)));
  TraceEllipse(cr, 14, 14, 12.5, 12.5);
  SetColour(cr, Hex(0xc8d0e0, 0.8));
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    const double a = kPi / 4 + i * kPi / 2;
    FillSphere(cr, 14 + 9.8 * std::cos(a), 14 + 9.8 * std::sin(a), 1.6, Material(Hex(0xa0a8b8)));
  }
  FillEllipse(cr, 14, 14, 7, 7, Hex(0x3a0808));
  Lamp(cr, 14, 14, 5, Hex(0xff2a2a));
}

}  // namespace

std::vector<ImageRecord> MakeBossImages() {
  std::vector<ImageRecord> items;
  items.push_back(MakeItem("Boss1", 36, 36, DrawCell));
  items.push_back(MakeItem("Boss2", 392, 96, DrawCarrier));
  items.push_back(MakeItem("Boss3", 387, 84, DrawBattleship));
  items.push_back(MakeItem("Boss4", kBoss4CoreWidth, 176, DrawBoss4Core));
  items.push_back(
      MakeItem("Boss4L", kBoss4PodWidth, 104, [](cairo_t* cr) { DrawBoss4Pod(cr, true); }));
  items.push_back(
      MakeItem("Boss4R", kBoss4PodWidth, 104, [](cairo_t* cr) { DrawBoss4Pod(cr, false); }));
  items.push_back(MakeItem("Boss5a", 330, 320, DrawBoss5Fortress));
  items.push_back(MakeItem("Boss5b", 120, 80, DrawBoss5Core));
  items.push_back(MakeItem("Boss6a", 256, 160, DrawBoss6Hive));
  items.push_back(MakeItem("Boss6b", 160, 110, DrawBoss6Heart));
  items.push_back(MakeItem("BossShot", 12, 12, [](cairo_t* cr) { DrawBossBullet(cr, kBossPink); }));
  items.push_back(MakeItem("BigShot", 28, 28, DrawBigShot));
  items.push_back(
      MakeItem("BossShot2", 12, 12, [](cairo_t* cr) { DrawBossBullet(cr, kWindAmber); }));
  return items;
}

}  // namespace zephyrion::assetgen
