// Images3.dxg: the stage bosses and their bullets. Bosses are heavy plated hulls lit from the
// upper left; each carries the accent colour of the minions it releases, and its hatches and
// guns sit exactly where its timeline makes things appear.
#include <cmath>
#include <utility>

#include "tools/assetgen/boss_art.hpp"
#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/image_lists.hpp"

namespace zephyrion::assetgen {
namespace {

constexpr Colour kBossPink = Hex(0xff2a6d);
constexpr Colour kWindAmber = Hex(0xffb020);

// The first boss is a swarm of cells; each piece is a cell caught in the middle of dividing:
// a bristling membrane pinched in two, and in each half a nucleus glaring with a slit eye.
void DrawCell(cairo_t* cr) {
  const Colour coral = Hex(0xff6a4a);
  const std::pair<double, double> lobes[2] = {{12.5, 10}, {23.5, 10}};
  Glow(cr, 18, 18, 18, WithAlpha(coral, 0.4));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const auto& [cx, r] : lobes) {
    const double outward = cx < 18 ? -1 : 1;
    for (int i = 0; i < 9; ++i) {
      const double a = -kPi / 2 + outward * (i + 0.5) * kPi / 9;
      const double x0 = cx + r * std::cos(a), y0 = 18 + r * 1.1 * std::sin(a);
      StrokeLine(cr, x0, y0, cx + (r + 3.2) * std::cos(a), 18 + (r * 1.1 + 3.2) * std::sin(a), 1.1,
                 Hex(0xffa080, 0.85));
    }
  }
  for (const auto& [cx, r] : lobes) {
    cairo_pattern_t* membrane = cairo_pattern_create_radial(cx - 3, 14, 1, cx, 18, r);
    cairo_pattern_add_color_stop_rgba(membrane, 0, 1.0, 0.78, 0.62, 0.7);
    cairo_pattern_add_color_stop_rgba(membrane, 0.75, coral.r, coral.g, coral.b, 0.85);
    cairo_pattern_add_color_stop_rgba(membrane, 1, 0.65, 0.16, 0.1, 0.95);
    TraceEllipse(cr, cx, 18, r, r * 1.1);
    cairo_set_source(cr, membrane);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(membrane);
    SetColour(cr, Hex(0xffc8b0, 0.9));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
  }
  StrokeLine(cr, 18, 9.5, 18, 26.5, 1.2, Hex(0x8a2018, 0.7));
  for (const auto& [cx, cy] : {std::pair{12.5, 17.0}, std::pair{23.5, 19.0}}) {
    FillSphere(cr, cx, cy, 4.6, Material(Hex(0x8a1024)));
    Glow(cr, cx, cy, 3.6, Hex(0xffd040, 0.6));
    FillEllipse(cr, cx, cy, 1.1, 3.0, Hex(0xfff0a0));
  }
}

// The second boss: a carrier as wide as the playfield. Its minions drop from the hangar along
// its underside (from y 70), between struts placed clear of the drop points x = 48 i.
void DrawCarrier(cairo_t* cr) {
  const Colour yellow = Hex(0xffd23f);
  const Tones hull = Material(Hex(0x6e6c4e), 0.28);
  for (double x : {100.0, 150.0, 242.0, 292.0})
    Flame(cr, x, 9, 10, 8, -1, Hex(0xffb040));
  const Outline body = Mirrored(196, {{0, 0},
                                      {30, 2},
                                      {60, 10},
                                      {120, 14},
                                      {150, 8},
                                      {176, 10},
                                      {196, 22},
                                      {196, 58},
                                      {190, 64},
                                      {192, 92},
                                      {180, 96},
                                      {120, 92},
                                      {60, 96},
                                      {0, 94}});
  FillHull(cr, body, hull);
  Plating(cr, body, 48, 18, hull);
  Hatch(cr, 4, 64, 384, 27, yellow);
  for (int i = 0; i < 8; ++i) {
    const double x = 48 * i + 30;
    FillHull(cr, {{x, 64}, {x + 4, 64}, {x + 4, 91}, {x, 91}}, Material(Hex(0x8a8860), 0.3));
    for (double y = 67; y < 90; y += 6)
      StrokeLine(cr, x, y, x + 4, y + 3, 1.2, Hex(0xffc020, 0.8));
  }
  const Outline deck = Mirrored(196, {{0, 4}, {40, 8}, {54, 30}, {42, 52}, {0, 56}});
  const Tones deckTones = Material(Hex(0x5a5a40), 0.3);
  FillHull(cr, deck, deckTones);
  Plating(cr, deck, 27, 13, deckTones);
  for (double x = 172; x <= 220; x += 8)
    Lamp(cr, x, 20, 1.1, yellow);
  Lamp(cr, 196, 40, 4, yellow);
  for (double x : {40.0, 352.0}) {
    StrokeLine(cr, x, 40, x, 58, 4, Hex(0x2e2e22));
    FillSphere(cr, x, 38, 11, Material(Hex(0x8a8866), 0.35));
    Lamp(cr, x, 38, 2.2, yellow);
  }
  for (double x : {14.0, 378.0})
    Lamp(cr, x, 30, 1.6, Hex(0xff5030));
}

// The third boss: a battleship with twelve hangar bays. Each row of darts launches from
// them at x = 33 i, y 50.
void DrawBattleship(cairo_t* cr) {
  const Colour orange = Hex(0xff8a1c);
  const Tones hull = Material(Hex(0x5e6474), 0.3);
  const Outline body = Mirrored(193.5, {{0, 0},
                                        {40, 3},
                                        {80, 2},
                                        {130, 8},
                                        {170, 12},
                                        {193.5, 26},
                                        {193.5, 70},
                                        {186, 80},
                                        {140, 84},
                                        {0, 84}});
  FillHull(cr, body, hull);
  Plating(cr, body, 33, 15, hull);
  for (int i = 0; i < 12; ++i) {
    Hatch(cr, 33 * i - 1, 47, 26, 31, orange);
    Lamp(cr, 33 * i + 12, 43.5, 1.1, orange);
  }
  const Outline tower = Mirrored(193.5, {{0, 2}, {26, 6}, {34, 22}, {30, 38}, {0, 42}});
  const Tones towerTones = Material(Hex(0x7a8090), 0.35);
  FillHull(cr, tower, towerTones);
  Plating(cr, tower, 17, 10, towerTones);
  for (double x = 177.5; x <= 209.5; x += 8)
    Lamp(cr, x, 14, 1.0, orange);
  Lamp(cr, 193.5, 28, 3, orange);
  for (double x : {50.0, 110.0, 277.0, 337.0}) {
    StrokeLine(cr, x, 22, x, 36, 3.5, Hex(0x2a2e38));
    FillSphere(cr, x, 20, 8, Material(Hex(0x8a90a0), 0.35));
    Lamp(cr, x, 20, 1.4, orange);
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
