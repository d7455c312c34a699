// Images1.dxg: everything that belongs to the player. The player's colours are ice white and
// azure with cyan energy; no enemy uses them.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "tools/assetgen/canvas.hpp"
#include "tools/assetgen/draw.hpp"
#include "tools/assetgen/hazard_signs.hpp"
#include "tools/assetgen/image_lists.hpp"
#include "tools/assetgen/player_art.hpp"

namespace zephyrion::assetgen {
namespace {

// The ship's rectangle; the three effect pictures are drawn scaled into it, so they share it,
// and the explosion takes it over with its top-left corner where the ship's was.
constexpr int kShipSize = 32;
constexpr Colour kShipEnergy = Hex(0x3fdcff);

struct ShipLook {
  Colour hull, wing, canopy, energy;
  double flame;  // exhaust length in pixels; 0 when it is drawn apart
};

constexpr ShipLook kNormalShip{Hex(0xd8ecff), Hex(0x2f7de0), Hex(0x1a56b8), kShipEnergy, 3.5};

void DrawShip(cairo_t* cr, const ShipLook& look) {
  for (double x : {11.5, 20.5}) {
    if (look.flame > 0) Flame(cr, x, 28.5, 3.6, look.flame, +1, look.energy);
  }
  FillHull(cr,
           Mirrored(16, {{0, 12}, {4, 14}, {14.5, 22}, {15, 26.5}, {9, 25.5}, {4, 24}, {0, 25}}),
           Material(look.wing));
  for (double x : {11.5, 20.5}) {
    FillHull(cr, Mirrored(x, {{0, 17}, {1.8, 19}, {1.8, 28.5}, {0, 28.5}}),
             Material(Mix(look.hull, look.wing, 0.35)));
  }
  FillHull(cr, Mirrored(16, {{0, 1}, {1.6, 5}, {3.2, 13}, {3.6, 23}, {2.4, 27.5}, {0, 27.5}}),
           Material(look.hull));
  FillHullEllipse(cr, 16, 11.5, 1.9, 4.2,
                  {Mix(look.canopy, kWhite, 0.7), look.canopy, Mix(look.canopy, kBlack, 0.6)});
  StrokeLine(cr, 4.5, 23.2, 10.5, 20.5, 0.9, WithAlpha(look.energy, 0.9));
  StrokeLine(cr, 27.5, 23.2, 21.5, 20.5, 0.9, WithAlpha(look.energy, 0.9));
  Lamp(cr, 2.2, 25.2, 0.9, look.energy);
  Lamp(cr, 29.8, 25.2, 0.9, look.energy);
}

// "Stop": the guns are jammed. The ship goes grey and a red no-firing sign covers its nose.
void DrawJammedShip(cairo_t* cr) {
  DrawShip(cr, {Hex(0xa8adb5), Hex(0x7a2a34), Hex(0x3a3f48), kStopRed, 1.0});
  Glow(cr, 16, 10, 11, WithAlpha(kStopRed, 0.5));
  DrawNoFireSign(cr, 16, 10, 7, 2.4, kStopRed);
}

// "Bust": double speed. A smaller, golden ship rides two long afterburners between speed
// streaks, under speed chevrons.
void DrawBoostedShip(cairo_t* cr) {
  for (const auto& [x, top, length] :
       {std::tuple{3.0, 10.0, 20.0}, std::tuple{7.0, 16.0, 15.0}, std::tuple{25.0, 16.0, 15.0},
        std::tuple{29.0, 10.0, 20.0}}) {
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, top, 0, top + length);
    cairo_pattern_add_color_stop_rgba(fade, 0, kBustGold.r, kBustGold.g, kBustGold.b, 0.9);
    cairo_pattern_add_color_stop_rgba(fade, 1, kBustGold.r, kBustGold.g, kBustGold.b, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, top + length);
    cairo_set_source(cr, fade);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_pattern_destroy(fade);
  }
  // The engines of the ship drawn at 0.7 from (16, 4) lie at x 12.85 and 19.15, y 23.3.
  for (double x : {12.85, 19.15}) {
    Flame(cr, x, 23.3, 4.2, 8.7, +1, kBustGold);
    Flame(cr, x, 23.3, 2.2, 6.5, +1, kWhite);
  }
  cairo_save(cr);
  cairo_translate(cr, 16, 4);
  cairo_scale(cr, 0.7, 0.7);
  cairo_translate(cr, -16, -1);
  DrawShip(cr, {Hex(0xfff3c8), Hex(0xe08a10), Hex(0x8a4a00), kBustGold, 0});
  cairo_restore(cr);
  DrawSpeedSign(cr, 16, 3.5, 5, 1.6, kBustGold);
}

// "Return": the controls are reversed. The ship turns violet inside two chasing arrows.
void DrawReversedShip(cairo_t* cr) {
  DrawShip(cr, {Hex(0xe6d2ff), Hex(0x7a3fd0), Hex(0x3a1680), kReturnViolet, 2.0});
  DrawReverseSign(cr, 16, 16, 13, 2.0, kReturnViolet);
}

void DrawShot(cairo_t* cr) {
  GlowEllipse(cr, 8, 12, 7.5, 12, WithAlpha(kShipEnergy, 0.55));
  cairo_pattern_t* core = cairo_pattern_create_linear(0, 2, 0, 22);
  cairo_pattern_add_color_stop_rgba(core, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(core, 0.6, 0.75, 0.97, 1, 1);
  cairo_pattern_add_color_stop_rgba(core, 1, kShipEnergy.r, kShipEnergy.g, kShipEnergy.b, 0.2);
  cairo_new_path(cr);
  cairo_move_to(cr, 8, 1.5);
  cairo_curve_to(cr, 10.5, 4, 10, 14, 8.6, 22.5);
  cairo_line_to(cr, 7.4, 22.5);
  cairo_curve_to(cr, 6, 14, 5.5, 4, 8, 1.5);
  cairo_set_source(cr, core);
  cairo_fill(cr);
  cairo_pattern_destroy(core);
}

// The spark where a shot stops, over sixteen patterns (about 70 ms each): a white star, then
// a cyan ring and sparks that fly apart and cool to blue.
void DrawHit(cairo_t* cr, int pattern) {
  if (pattern < 3) {
    const double reach = 3.5 + 2 * pattern;
    Glow(cr, 8, 8, reach + 3, WithAlpha(kShipEnergy, 0.85));
    for (int ray = 0; ray < 4; ++ray) {
      const double a = ray * kPi / 2 + kPi / 4 * pattern;
      StrokeLine(cr, 8, 8, 8 + reach * std::cos(a), 8 + reach * std::sin(a), 1.5, kWhite);
    }
    FillEllipse(cr, 8, 8, 2.6 - pattern * 0.4, 2.6 - pattern * 0.4, kWhite);
    return;
  }
  const double t = (pattern - 3) / 12.0;
  const double heat = 1 - 0.75 * t;
  const Colour spark =
      Mix(Mix(kWhite, kShipEnergy, std::min(1.0, t * 2)), Hex(0x2a6ad0), std::max(0.0, t * 2 - 1));
  const double spread = 3 + 4.2 * std::sqrt(t);
  Glow(cr, 8, 8, spread + 1, WithAlpha(kShipEnergy, 0.35 * heat));
  cairo_new_path(cr);
  cairo_arc(cr, 8, 8, spread, 0, 2 * kPi);
  SetColour(cr, WithAlpha(spark, 0.85 * heat));
  cairo_set_line_width(cr, 1.4 * heat);
  cairo_stroke(cr);
  Scatter scatter(7);
  for (int i = 0; i < 8; ++i) {
    const double a = scatter.Between(0, 2 * kPi);
    const double d = spread * scatter.Between(0.75, 1.1);
    const double r = 0.55 + 0.6 * heat;
    FillEllipse(cr, 8 + d * std::cos(a), 8 + d * std::sin(a), r, r, WithAlpha(spark, heat));
  }
}

// A ball of fire made of shaded puffs; heat 0 is white-hot and packed, 1 is a dying red that
// has broken up into smoke.
void DrawFireball(cairo_t* cr, double cx, double cy, double r, double heat) {
  const Colour fire = heat < 0.5 ? Mix(Hex(0xfff6c0), Hex(0xffa020), heat * 2)
                                 : Mix(Hex(0xffa020), Hex(0x7a2418), (heat - 0.5) * 2);
  const double opacity = heat < 0.8 ? 1.0 : 1 - (heat - 0.8) * 3;
  Glow(cr, cx, cy, r * 1.3, WithAlpha(fire, 0.7 * (1 - heat * 0.7)));
  const double breakUp = std::max(0.0, heat - 0.45);
  Scatter scatter(11);
  for (int puff = 0; puff < 11; ++puff) {
    const double a = scatter.Between(0, 2 * kPi);
    const double d = r * (0.1 + 0.45 * scatter.Next()) * (1 + 1.8 * breakUp);
    const double pr = r * scatter.Between(0.35, 0.6) * (1 - 0.75 * breakUp);
    const Colour tone =
        Mix(fire, Hex(0x4a2a2a), std::min(1.0, breakUp * scatter.Between(0.8, 2.2)));
    const double px = cx + d * std::cos(a), py = cy + d * std::sin(a);
    cairo_pattern_t* puffShade = cairo_pattern_create_radial(px, py, 0, px, py, pr);
    const Colour hot = Mix(tone, kWhite, 0.3 * (1 - heat));
    cairo_pattern_add_color_stop_rgba(puffShade, 0, hot.r, hot.g, hot.b, opacity);
    cairo_pattern_add_color_stop_rgba(puffShade, 0.65, tone.r, tone.g, tone.b, opacity * 0.9);
    cairo_pattern_add_color_stop_rgba(puffShade, 1, tone.r * 0.6, tone.g * 0.6, tone.b * 0.6, 0);
    TraceEllipse(cr, px, py, pr, pr);
    cairo_set_source(cr, puffShade);
    cairo_fill(cr);
    cairo_pattern_destroy(puffShade);
  }
  if (heat < 0.6) {
    const double core = r * 0.55 * (1 - heat / 0.6);
    FillEllipse(cr, cx, cy, core, core, WithAlpha(Hex(0xfffbe8), 1 - heat));
  }
}

// The ship's explosion over sixteen patterns (20 ms each): a flash, a fireball that swells to
// fill the ship's rectangle while the hull's cyan pieces fly out, then smoke and embers.
void DrawExplosion(cairo_t* cr, int pattern) {
  const double c = kShipSize / 2.0;
  if (pattern == 0) {
    Glow(cr, c, c, 16, WithAlpha(kShipEnergy, 0.9));
    FillEllipse(cr, c, c, 8, 8, kWhite);
    return;
  }
  const double t = pattern / 15.0;
  if (t > 0.35) {
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 6 + 8.5 * t, 0, 2 * kPi);
    SetColour(cr, WithAlpha(Hex(0x9a96a8), 0.55 * (1 - t) + 0.08));
    cairo_set_line_width(cr, 3.5 * (1 - t) + 0.8);
    cairo_stroke(cr);
  }
  DrawFireball(cr, c, c, 5 + 9 * std::sqrt(std::min(1.0, t / 0.5)), t);
  Scatter scatter(31);
  for (int piece = 0; piece < 9; ++piece) {
    const double a = scatter.Between(0, 2 * kPi);
    const double speed = scatter.Between(0.75, 1.0);
    const double spin = scatter.Between(-4, 4);
    const double d = 4 + 11.5 * t * speed;
    const double x = c + d * std::cos(a), y = c + d * std::sin(a);
    const double s = 2.0 * (1 - t * 0.45);
    const double turn = spin * t;
    const Colour metal = piece % 3 == 0 ? kShipEnergy : Hex(0xd8ecff);
    TracePath(cr, {{x + s * std::cos(turn), y + s * std::sin(turn)},
                   {x + s * std::cos(turn + 2.3), y + s * std::sin(turn + 2.3)},
                   {x + s * std::cos(turn + 4.1), y + s * std::sin(turn + 4.1)}});
    SetColour(cr, WithAlpha(metal, 1 - t * 0.6));
    cairo_fill(cr);
  }
}

}  // namespace

void DrawPlayerShip(cairo_t* cr) {
  DrawShip(cr, kNormalShip);
}

std::vector<ImageRecord> MakePlayerImages() {
  std::vector<ImageRecord> items;
  items.push_back(MakeItem("Player", kShipSize, kShipSize, DrawPlayerShip));
  items.push_back(MakeItem("Shot", 16, 24, DrawShot));
  // Drawn every 25 px along the bottom edge, 18 px tall at most.
  items.push_back(MakeItem("Life", 20, 16, [](cairo_t* cr) {
    cairo_translate(cr, 2, 0);
    cairo_scale(cr, 0.5, 0.5);
    DrawPlayerShip(cr);
  }));
  items.push_back(MakeItem("Bom", kShipSize, kShipSize, 16, DrawExplosion));
  items.push_back(MakeItem("Hit", 16, 16, 16, DrawHit));
  items.push_back(MakeItem("Stop", kShipSize, kShipSize, DrawJammedShip));
  items.push_back(MakeItem("Return", kShipSize, kShipSize, DrawReversedShip));
  items.push_back(MakeItem("Bust", kShipSize, kShipSize, DrawBoostedShip));
  return items;
}

}  // namespace zephyrion::assetgen
