/*
 * Holds the table of sky colours and picks a row of it for a stage value. The two are tied by row
 * order: SkyOfStage returns an index into SkyPalettes, so the first seven rows follow the stages
 * and the last, at kFinalSky, belongs to the final battle. Moving a row changes which stage shows
 * it.
 */
#include "app/presentation/sky_palettes.hpp"

#include "world/game_state.hpp"

namespace zephyrion::look {

// Built on the first call and kept until the program ends, so a caller may hold on to the
// reference.
const std::array<SkyPalette, kSkies>& SkyPalettes() {
  // clang-format off
  static const std::array<SkyPalette, kSkies> palettes = {{
      // name             space top     space bottom  matter        glow           second        cover stars           dust            far near dust speed
      {"home orbit",      {2, 4, 14},   {6, 10, 30},  {18, 44, 94}, {58, 108, 168},{10, 56, 66}, 0.55, {200, 220, 255}, {120, 150, 200}, 150, 40, 10, 1.0},
      {"emerald drift",   {2, 8, 8},    {4, 18, 16},  {12, 50, 34}, {56, 120, 80}, {30, 40, 70}, 0.50, {210, 255, 225}, {110, 170, 130}, 140, 36, 14, 1.0},
      {"violet expanse",  {6, 2, 14},   {14, 6, 30},  {44, 16, 70}, {110, 60, 150},{20, 30, 80}, 0.55, {235, 210, 255}, {160, 120, 200}, 170, 40, 10, 1.0},
      {"red giant",       {10, 2, 4},   {26, 8, 8},   {70, 20, 14}, {150, 70, 30}, {60, 12, 40}, 0.50, {255, 225, 200}, {200, 120, 90},  120, 34, 18, 1.0},
      {"amber lanes",     {8, 6, 2},    {24, 16, 6},  {62, 42, 14}, {140, 100, 40},{40, 20, 10}, 0.60, {255, 240, 200}, {190, 150, 90},  130, 34, 24, 1.1},
      {"ice field",       {2, 8, 14},   {6, 20, 32},  {20, 56, 74}, {90, 150, 170},{30, 40, 90}, 0.40, {220, 250, 255}, {170, 220, 240}, 150, 44, 34, 1.15},
      {"the deep",        {2, 2, 10},   {8, 4, 22},   {32, 20, 72}, {70, 120, 124},{56, 12, 70}, 0.55, {230, 230, 255}, {140, 140, 220}, 210, 50, 12, 1.2},
      {"the dark",        {4, 0, 2},    {18, 0, 6},   {56, 4, 16},  {140, 20, 30}, {40, 0, 50},  0.55, {255, 190, 190}, {255, 70, 60},   110, 30, 40, 1.8},
  }};
  // clang-format on
  return palettes;
}

int SkyOfStage(int8_t stage, int current) {
  // Stages beyond the ordinary skies share the last of them: 3 gives 3, 9 gives 6.
  if (stage >= 0) return stage < kFinalSky ? stage : kFinalSky - 1;
  if (stage == kBossFight) return current;
  return kFinalSky;
}

}  // namespace zephyrion::look
