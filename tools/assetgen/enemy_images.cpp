// Images2.dxg: the enemies. Each family has its own hue and silhouette; every enemy bullet is
// a round magenta orb with a white core, which nothing else in the game looks like.
#include <cmath>

#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/enemy_art.hpp"
#include "tools/assetgen/image_lists.hpp"

namespace zephyrion::assetgen {
namespace {

constexpr Colour kBulletMagenta = Hex(0xff3fbf);

// The aimed dart of the first stages: an orange arrowhead diving nose first.
void DrawDart(cairo_t* cr) {
  Flame(cr, 12, 3.5, 4, 3.5, -1, Hex(0xffb040));
  FillHull(cr, Mirrored(12, {{0, 3}, {3, 1.5}, {10.5, 3.5}, {9, 8}, {4, 12}, {2.5, 17}, {0, 22.5}}),
           Material(Hex(0xff8a1c)));
  FillHull(cr, Mirrored(12, {{0, 6}, {1.8, 8}, {1.5, 14}, {0, 17}}),
           {Hex(0x6a2a08), Hex(0x3a1200), Hex(0x1a0800)});
  Lamp(cr, 12, 12, 1.3, Hex(0xffe060));
}

// The swooper on its parabola: a lime bat wing that reads the same flying either way.
void DrawSwooper(cairo_t* cr) {
  FillHull(
      cr,
      Mirrored(
          12,
          {{0, 7}, {3, 6}, {7, 3}, {11.5, 2}, {10, 8}, {11.5, 14.5}, {7, 13}, {3, 16}, {0, 18.5}}),
      Material(Hex(0x8ed62f)));
  FillSphere(cr, 12, 11, 4, Material(Hex(0x2c5a10)));
  Lamp(cr, 10.4, 11, 0.9, Hex(0xfff060));
  Lamp(cr, 13.6, 11, 0.9, Hex(0xfff060));
}

// The boss minions: a small yellow pod with one red eye.
void DrawDrone(cairo_t* cr) {
  Outline hexagon;
  for (int i = 0; i < 6; ++i) {
    const double a = kPi / 6 + i * kPi / 3;
    hexagon.push_back({8 + 6.5 * std::cos(a), 8 + 6.5 * std::sin(a)});
  }
  StrokeLine(cr, 2, 2, 4.5, 4.5, 1.2, Hex(0xb08a20));
  StrokeLine(cr, 14, 2, 11.5, 4.5, 1.2, Hex(0xb08a20));
  FillHull(cr, hexagon, Material(Hex(0xffd23f)));
  Lamp(cr, 8, 8.5, 2.2, Hex(0xff3020));
}

// The swinging faller: an indigo finned bomb, tail up.
void DrawFaller(cairo_t* cr) {
  Flame(cr, 12, 2.5, 4, 2.5, -1, Hex(0xa080ff));
  FillHull(cr,
           Mirrored(12, {{0, 1}, {2, 2}, {8.5, 1}, {7, 5}, {5, 6}, {6.5, 11}, {5, 16}, {0, 23}}),
           Material(Hex(0x7a5cff)));
  StrokeLine(cr, 6.5, 9.5, 17.5, 9.5, 1.0, Hex(0xc8b8ff, 0.8));
  Lamp(cr, 12, 14.5, 1.5, Hex(0xff70d0));
}

// The portal opens over four patterns, one second each: a tear in space, an eye of light,
// a spinning ring, then the full vortex that pours out the spiral stream.
void DrawPortal(cairo_t* cr, int pattern) {
  constexpr double kOpening[4][2] = {{3, 11}, {11, 18}, {22, 24}, {30, 30}};
  const double rx = kOpening[pattern][0], ry = kOpening[pattern][1];
  const Colour violet = Hex(0x9b4dff), magenta = Hex(0xff4fd8);
  GlowEllipse(cr, 32, 32, rx + 4, ry + 4, WithAlpha(violet, 0.8));
  FillEllipse(cr, 32, 32, rx * 0.85, ry * 0.85, Hex(0x12061f));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int arm = 0; arm < 5; ++arm) {
    cairo_new_path(cr);
    for (int step = 0; step <= 20; ++step) {
      const double s = step / 20.0;
      const double a = arm * 2 * kPi / 5 + pattern * 0.7 + s * 2.6;
      cairo_line_to(cr, 32 + rx * 0.9 * s * std::cos(a), 32 + ry * 0.9 * s * std::sin(a));
    }
    SetColour(cr, WithAlpha(Mix(violet, magenta, arm % 2 * 0.6), 0.85));
    cairo_set_line_width(cr, 1.2 + pattern * 0.4);
    cairo_stroke(cr);
  }
  TraceEllipse(cr, 32, 32, rx, ry);
  SetColour(cr, magenta);
  cairo_set_line_width(cr, 1.5 + pattern * 0.3);
  cairo_stroke(cr);
  Glow(cr, 32, 32, 4 + pattern * 3, WithAlpha(Mix(magenta, kWhite, 0.5), 0.5 + pattern * 0.15));
}

// The bullet of the spiral stream and of the edge-runners.
void DrawEnemyBullet(cairo_t* cr) {
  Orb(cr, 6, 6, 6, kBulletMagenta);
}

// The zigzag bouncer: a red crab with four claws.
void DrawCrab(cairo_t* cr) {
  for (int sx : {-1, 1}) {
    for (int sy : {-1, 1}) {
      const Outline claw = {{12 + 3.0 * sx, 12 + 3.0 * sy},
                            {12 + 8.0 * sx, 12 + 5.0 * sy},
                            {12 + 10.5 * sx, 12 + 10.5 * sy},
                            {12 + 6.0 * sx, 12 + 9.0 * sy}};
      StrokePath(cr, claw, 3.2, Hex(0x7a1414), false);
      StrokePath(cr, claw, 1.3, Hex(0xff7a6a), false);
    }
  }
  FillSphere(cr, 12, 12, 5.5, Material(Hex(0xec3b3b)));
  Lamp(cr, 12, 12, 1.4, Hex(0xffe060));
}

}  // namespace

std::vector<ImageRecord> MakeEnemyImages() {
  std::vector<ImageRecord> items;
  items.push_back(MakeItem("Enemy01", 24, 24, DrawDart));
  items.push_back(MakeItem("Enemy02", 24, 24, DrawSwooper));
  items.push_back(MakeItem("Enemy03", 16, 16, DrawDrone));  // TEnemy03 and TEnemy04
  items.push_back(MakeItem("Enemy05", 24, 24, DrawFaller));
  items.push_back(MakeItem("Enemy06", 64, 64, 4, DrawPortal));
  items.push_back(MakeItem("Enemy07", 12, 12, DrawEnemyBullet));  // TEnemy07 and TEnemyShot
  items.push_back(MakeItem("Enemy08", 24, 24, DrawCrab));
  items.push_back(MakeItem("Enemy09", 32, 40, [](cairo_t* cr) { DrawEdgeRunner(cr, true); }));
  items.push_back(MakeItem("Enemy10", 32, 40, [](cairo_t* cr) { DrawEdgeRunner(cr, false); }));
  items.push_back(MakeItem("Enemy11", 28, 28, DrawDiver));
  // Item 10 is the diver after its turn; it is found by name, and sits beside the diver so
  // that the items read by index stay together.
  items.push_back(MakeItem("Enemy11S", 28, 28, DrawTurnedDiver));
  items.push_back(MakeItem("Enemy12", 32, 32, DrawCornerRunner));
  for (int kind = 1; kind <= 4; ++kind) {
    items.push_back(MakeItem("Enemy12-" + std::to_string(kind), 16, 16,
                             [kind](cairo_t* cr) { DrawSplinter(cr, kind - 1); }));
  }
  items.push_back(MakeItem("Enemy13a", 24, 24, DrawMine));
  items.push_back(MakeItem("Enemy13b", 36, 36, DrawMineBurst));
  items.push_back(MakeItem("Enemy14", 32, 20, DrawSideCrosser));
  return items;
}

}  // namespace zephyrion::assetgen
