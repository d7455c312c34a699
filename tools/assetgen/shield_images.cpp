// tr.dxg: the shield of the last bosses. The shield is a hexagon whose six corners are the six
// slots the bosses ride on; its picture is named "E,O" (85 x the even and odd bosses left) and
// shows both counts in two gauges of three pips above the dark it guards: even on the left in
// crimson, odd on the right in gold. The lattice fades as the bosses fall. The seal at the
// centre is where the invisible blocker stops the player's shots.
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

// The seal over the blocker: a ring, so that the dark behind it stays in sight.
void DrawSeal(cairo_t* cr, double cx, double cy) {
  Glow(cr, cx, cy, 24, WithAlpha(kLattice, 0.35));
  StrokePath(cr, SmallHexagon(cx, cy, 20), 3, Hex(0x3a1a5a, 0.9));
  StrokePath(cr, SmallHexagon(cx, cy, 20), 1.2, Hex(0xd090ff, 0.9));
  StrokePath(cr, SmallHexagon(cx, cy, 13), 1, Hex(0xb060ff, 0.6));
  Lamp(cr, cx, cy, 2.5, Hex(0xe0a0ff));
}

// The gauges sit in a row above the dark (its top is 80 px below the shield's), clear of the
// bosses on the side slots: a dark plate each, three pips, the ones still standing lit.
constexpr double kGaugeY = 82;
constexpr double kPipSpacing = 16;
constexpr double kEvenGaugeX = 36, kOddGaugeX = 104;  // the first pip of each

void DrawGauge(cairo_t* cr, double x, int left, Colour lit) {
  cairo_new_path(cr);
  const double x0 = x - 10, x1 = x + 2 * kPipSpacing + 10, r = 10;
  cairo_arc(cr, x0 + r, kGaugeY, r, kPi / 2, 3 * kPi / 2);
  cairo_arc(cr, x1 - r, kGaugeY, r, -kPi / 2, kPi / 2);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x0c0614, 0.9));
  cairo_fill_preserve(cr);
  SetColour(cr, WithAlpha(lit, 0.55));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  for (int pip = 0; pip < 3; ++pip) {
    const double px = x + pip * kPipSpacing;
    const Outline cell = SmallHexagon(px, kGaugeY, 6.5);
    if (pip < left) {
      Glow(cr, px, kGaugeY, 11, WithAlpha(lit, 0.7));
      FillHull(cr, cell, Material(lit, 0.55));
    } else {
      FillHull(cr, cell, Material(Mix(lit, kBlack, 0.85)));
      StrokePath(cr, cell, 1, WithAlpha(lit, 0.45));
    }
  }
}

void DrawShield(cairo_t* cr, int evenLeft, int oddLeft) {
  const double energy = (evenLeft + oddLeft) / 6.0;
  cairo_save(cr);
  TracePath(cr, Hexagon(3));
  cairo_clip(cr);
  SetColour(cr, WithAlpha(kLattice, 0.04 + 0.06 * energy));
  cairo_paint(cr);
  for (double y = -kShieldWidth; y < kShieldHeight + kShieldWidth; y += 17) {
    StrokeLine(cr, 0, y, kShieldWidth, y + kShieldWidth * 0.577, 1.0,
               WithAlpha(kLattice, 0.12 + 0.3 * energy));
    StrokeLine(cr, 0, y + kShieldWidth * 0.577, kShieldWidth, y, 1.0,
               WithAlpha(kLattice, 0.12 + 0.3 * energy));
  }
  cairo_restore(cr);
  StrokePath(cr, Hexagon(3), 6, WithAlpha(kLattice, 0.25 + 0.25 * energy));
  StrokePath(cr, Hexagon(3), 2, Mix(Hex(0x6a3a8a), Hex(0xe0b0ff), energy));
  DrawSeal(cr, kCentreX, kCentreY);
  DrawGauge(cr, kEvenGaugeX, evenLeft, kEvenCrimson);
  DrawGauge(cr, kOddGaugeX, oddLeft, kOddGold);
}

}  // namespace

std::vector<ImageRecord> MakeShieldImages() {
  std::vector<ImageRecord> items;
  // Item 0 is the blocker's picture. The blocker is invisible; this is the emblem it stands on.
  items.push_back(MakeItem("Blocker", kBlockerSize, kBlockerSize, [](cairo_t* cr) {
    DrawSeal(cr, kBlockerSize / 2.0, kBlockerSize / 2.0);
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
