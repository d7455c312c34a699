// The enemies of the later stages. The sturdy ones (edge-runners, diver, corner formation)
// wear heavy plated armour; the one-hit ones they drop are small bright darts.
#include <cmath>

#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/enemy_art.hpp"

namespace zephyrion::assetgen {
namespace {

constexpr Colour kGunmetal = Hex(0x5a6478);
constexpr Colour kGold = Hex(0xd9a441);
constexpr Colour kSteel = Hex(0x8d9bb0);
constexpr Colour kJade = Hex(0x2ec47a);

Outline DiverShape() {
  return Mirrored(14, {{0, 1}, {4, 2}, {12.5, 5}, {13, 9}, {7, 12}, {6, 18}, {0, 27}});
}

Outline Regular(int corners, double cx, double cy, double r, double turn) {
  Outline shape;
  for (int i = 0; i < corners; ++i) {
    const double a = turn + i * 2 * kPi / corners;
    shape.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return shape;
}

}  // namespace

// An armoured crawler that runs down one side edge, tread to the wall, turret aimed the way
// its bullets fly: right and slightly up from the left edge, left and down from the right.
void DrawEdgeRunner(cairo_t* cr, bool onLeftEdge) {
  // Drawn for the left edge; the right-edge runner is its mirror image with its own barrel.
  const auto x = [onLeftEdge](double left) { return onLeftEdge ? left : 32 - left; };
  const double treadLeft = onLeftEdge ? 1 : 24;
  FillRect(cr, treadLeft, 1, 7, 38, Hex(0x23262e));
  for (double y = 2.5; y < 38; y += 4) {
    FillRect(cr, treadLeft + 0.5, y, 6, 1.6, Hex(0x5a606c));
  }
  const Outline body = {{12, 3}, {27, 3}, {30, 9}, {30, 33}, {27, 38}, {12, 38}, {9, 33}, {9, 9}};
  FillHull(cr, onLeftEdge ? body : Flipped(body, 16), Material(kGunmetal));
  for (double y : {7.0, 30.0}) {
    const Outline plate = {{12, y}, {27, y}, {28, y + 3}, {11, y + 3}};
    FillHull(cr, onLeftEdge ? plate : Flipped(plate, 16), Material(kGold));
  }
  const double cx = x(19.5), cy = 20;
  const double barrel = onLeftEdge ? std::atan2(-0.5, 2.0) : std::atan2(2.0, -2.0);
  const double tipX = cx + 13 * std::cos(barrel), tipY = cy + 13 * std::sin(barrel);
  StrokeLine(cr, cx, cy, tipX, tipY, 4.0, Hex(0x2a2e38));
  StrokeLine(cr, cx, cy, tipX, tipY, 1.6, Mix(kGunmetal, kWhite, 0.4));
  FillSphere(cr, cx, cy, 6, Material(kGold));
  Lamp(cr, tipX, tipY, 1.2, Hex(0xff4fc0));
  Lamp(cr, x(26), 35, 1.0, Hex(0xff3a30));
}

// The turning diver on its way down: a steel arrowhead with a red visor.
void DrawDiver(cairo_t* cr) {
  for (double x : {9.0, 19.0})
    Flame(cr, x, 3.5, 3.5, 3.5, -1, Hex(0xff7040));
  FillHull(cr, DiverShape(), Material(kSteel));
  FillHull(cr, Mirrored(14, {{0, 8}, {5, 7.5}, {4, 11}, {0, 14}}), Material(Hex(0x4a5568)));
  FillHullEllipse(cr, 14, 16, 2.4, 4.2, {Hex(0xff9090), Hex(0xe02020), Hex(0x600808)});
}

// The same diver after it has turned: nose up, armour burnt open on a glowing core; now a
// single shot finishes it.
void DrawTurnedDiver(cairo_t* cr) {
  for (double x : {9.0, 19.0})
    Flame(cr, x, 24.5, 4, 3.5, +1, Hex(0xffa040));
  FillHull(cr, Upended(DiverShape(), 14), Material(Mix(kSteel, Hex(0x6a2a18), 0.3)));
  Glow(cr, 14, 14, 10, Hex(0xff6a20, 0.9));
  StrokePath(cr, {{8, 18}, {11, 15}, {10, 12}, {13, 9}}, 1.0, Hex(0xffc060), false);
  StrokePath(cr, {{20, 19}, {17, 16}, {18.5, 13}}, 1.0, Hex(0xffc060), false);
  Lamp(cr, 14, 13, 2.4, Hex(0xff5a1a));
}

// The corner formation's runner: a jade octagon that looks the same along every edge.
void DrawCornerRunner(cairo_t* cr) {
  for (int i = 0; i < 4; ++i) {
    const double a = kPi / 4 + i * kPi / 2;
    StrokeLine(cr, 16 + 9 * std::cos(a), 16 + 9 * std::sin(a), 16 + 15 * std::cos(a),
               16 + 15 * std::sin(a), 3.0, Hex(0x145a38));
  }
  FillHull(cr, Regular(8, 16, 16, 12.5, kPi / 8), Material(kJade));
  FillHull(cr, Regular(8, 16, 16, 8, kPi / 8), Material(Hex(0x1a7a4a)));
  for (int i = 0; i < 4; ++i) {
    const double a = i * kPi / 2;
    Lamp(cr, 16 + 10.3 * std::cos(a), 16 + 10.3 * std::sin(a), 0.9, Hex(0xc8ffb0));
  }
  Lamp(cr, 16, 16, 3, Hex(0x9affc8));
}

void DrawSplinter(cairo_t* cr, int quarterTurns) {
  const Outline dart = Mirrored(8, {{0, 1.5}, {5.5, 2}, {3, 7}, {2, 11}, {0, 15}});
  const Outline turned = Turned(dart, quarterTurns, 8, 8);
  const Outline trail = Turned({{8, 0}, {8, 4}}, quarterTurns, 8, 8);
  StrokeLine(cr, trail[0].x, trail[0].y, trail[1].x, trail[1].y, 2.0, Hex(0x9affc8, 0.6));
  FillHull(cr, turned, Material(Hex(0x3ee08e)));
  const Outline eye = Turned({{8, 8}}, quarterTurns, 8, 8);
  Lamp(cr, eye[0].x, eye[0].y, 1.2, Hex(0xeaffd0));
}

// The drifting mine: a spiked violet shell with a red fuse light.
void DrawMine(cairo_t* cr) {
  Outline spikes;
  for (int i = 0; i < 16; ++i) {
    const double a = i * kPi / 8;
    const double r = i % 2 == 0 ? 11.5 : 6.5;
    spikes.push_back({12 + r * std::cos(a), 12 + r * std::sin(a)});
  }
  FillHull(cr, spikes, Material(Hex(0x6a4a8a)));
  FillSphere(cr, 12, 12, 7, Material(Hex(0x4a2a6a)));
  Lamp(cr, 12, 12, 2.2, Hex(0xff3030));
}

// The mine once burst: a ball of fire that stays where it is; touching it is deadly.
void DrawMineBurst(cairo_t* cr) {
  Glow(cr, 18, 18, 18, Hex(0xff7a20, 0.85));
  Outline flare;
  for (int i = 0; i < 24; ++i) {
    const double a = i * kPi / 12;
    const double r = i % 2 == 0 ? 16.5 : 11.5;
    flare.push_back({18 + r * std::cos(a), 18 + r * std::sin(a)});
  }
  TracePath(cr, flare);
  SetColour(cr, Hex(0xff9a30, 0.85));
  cairo_fill(cr);
  FillEllipse(cr, 18, 18, 10, 10, Hex(0xffd060));
  FillEllipse(cr, 18, 18, 6, 6, Hex(0xfff8e0));
  Scatter scatter(13);
  for (int i = 0; i < 6; ++i) {
    const double a = scatter.Between(0, 2 * kPi);
    const double x = 18 + 13 * std::cos(a), y = 18 + 13 * std::sin(a);
    FillHull(cr, {{x - 2, y - 1.5}, {x + 2, y - 1}, {x + 1, y + 2}}, Material(Hex(0x4a2a6a)));
  }
}

// The side-crosser: a silver saucer with amber running lights, the same going either way.
void DrawSideCrosser(cairo_t* cr) {
  FillHullEllipse(cr, 16, 12, 15, 5.5, Material(Hex(0xb8c2d0)));
  FillSphere(cr, 16, 8.5, 5.5, Material(Hex(0x5a7aa8)));
  StrokeLine(cr, 3, 13.5, 29, 13.5, 1.0, Hex(0x4a5260));
  for (double x : {5.0, 10.5, 16.0, 21.5, 27.0})
    Lamp(cr, x, 12.2, 0.9, Hex(0xffb020));
}

}  // namespace zephyrion::assetgen
