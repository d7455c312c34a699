// tr.dxg: the shield of the last bosses. The shield is a hexagon whose six corners are the six
// slots the bosses ride on; its picture is named "E,O" (85 x the even and odd bosses left) and
// shows both counts in two gauges of three pips: even on the left in crimson, odd on the right
// in gold. The lattice fades as the bosses fall. The emblem at the centre is where the
// invisible blocker stops the player's shots.
#include <cmath>
#include <string>

#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/image_lists.hpp"

namespace zephyrion::assetgen {
namespace {

// The shield sits at Y 20, centred; the 50 x 50 blocker at (170, 114) is meant to sit at its
// centre (195, 139), so the shield is 2 x (139 - 20) = 238 tall. Its width makes the corners at
// the side slots (y 65 and th - 65) and at the top and bottom centre a regular hexagon.
constexpr int kShieldWidth = 172, kShieldHeight = 238;
constexpr double kCentreX = kShieldWidth / 2.0, kCentreY = kShieldHeight / 2.0;
constexpr int kBlockerSize = 50;

constexpr Colour kEvenCrimson = Hex(0xff3a5a);
constexpr Colour kOddGold = Hex(0xffc040);
constexpr Colour kLattice = Hex(0xb050ff);

Outline Hexagon(double inset) {
  return {{kCentreX, inset},
          {kShieldWidth - inset, 65 + inset * 0.5},
          {kShieldWidth - inset, kShieldHeight - 65 - inset * 0.5},
          {kCentreX, kShieldHeight - inset},
          {inset, kShieldHeight - 65 - inset * 0.5},
          {inset, 65 + inset * 0.5}};
}

Outline SmallHexagon(double cx, double cy, double r) {
  Outline shape;
  for (int i = 0; i < 6; ++i) {
    const double a = -kPi / 2 + i * kPi / 3;
    shape.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return shape;
}

void DrawEmblem(cairo_t* cr, double cx, double cy) {
  Glow(cr, cx, cy, 26, WithAlpha(kLattice, 0.5));
  FillHull(cr, SmallHexagon(cx, cy, 22), Material(Hex(0x3a1a5a)));
  StrokePath(cr, SmallHexagon(cx, cy, 15), 1.5, Hex(0xd090ff, 0.9));
  Lamp(cr, cx, cy, 5, Hex(0xe0a0ff));
}

void DrawGauge(cairo_t* cr, double x, int left, Colour lit) {
  for (int pip = 0; pip < 3; ++pip) {
    const double y = kCentreY + 22 - pip * 22;
    const Outline cell = SmallHexagon(x, y, 8);
    if (pip < left) {
      Glow(cr, x, y, 13, WithAlpha(lit, 0.6));
      FillHull(cr, cell, Material(lit));
    } else {
      FillHull(cr, cell, Material(Mix(lit, kBlack, 0.8)));
    }
  }
}

void DrawShield(cairo_t* cr, int evenLeft, int oddLeft) {
  const double energy = (evenLeft + oddLeft) / 6.0;
  cairo_save(cr);
  TracePath(cr, Hexagon(3));
  cairo_clip(cr);
  for (double y = -kShieldWidth; y < kShieldHeight + kShieldWidth; y += 17) {
    StrokeLine(cr, 0, y, kShieldWidth, y + kShieldWidth * 0.577, 1.0,
               WithAlpha(kLattice, 0.12 + 0.3 * energy));
    StrokeLine(cr, 0, y + kShieldWidth * 0.577, kShieldWidth, y, 1.0,
               WithAlpha(kLattice, 0.12 + 0.3 * energy));
  }
  cairo_restore(cr);
  StrokePath(cr, Hexagon(3), 6, WithAlpha(kLattice, 0.25 + 0.25 * energy));
  StrokePath(cr, Hexagon(3), 2, Mix(Hex(0x6a3a8a), Hex(0xe0b0ff), energy));
  DrawEmblem(cr, kCentreX, kCentreY);
  DrawGauge(cr, kCentreX - 42, evenLeft, kEvenCrimson);
  DrawGauge(cr, kCentreX + 42, oddLeft, kOddGold);
}

}  // namespace

std::vector<ImageRecord> MakeShieldImages() {
  std::vector<ImageRecord> items;
  // Item 0 is the blocker's picture. The blocker is invisible; this is the emblem it stands on.
  items.push_back(MakeItem("Blocker", kBlockerSize, kBlockerSize, [](cairo_t* cr) {
    DrawEmblem(cr, kBlockerSize / 2.0, kBlockerSize / 2.0);
  }));
  for (int even = 3; even >= 0; --even) {
    for (int odd = 3; odd >= 0; --odd) {
      if (even == 0 && odd == 0) continue;  // the shield is gone then
      items.push_back(MakeItem(std::to_string(85 * even) + "," + std::to_string(85 * odd),
                               kShieldWidth, kShieldHeight,
                               [even, odd](cairo_t* cr) { DrawShield(cr, even, odd); }));
    }
  }
  return items;
}

}  // namespace zephyrion::assetgen
