// The skies of the enhanced look: one for each of the seven stages and one for the final
// battle. Space stays dark enough under every sky for the game's pictures to read as they
// do on black; the matter only tints it, and the brightest things are the stars.
#pragma once

#include <array>
#include <cstdint>

#include "platform/formats/asset_files.hpp"

namespace zephyrion::look {

inline constexpr int kSkies = 8;
inline constexpr int kFinalSky = 7;

struct SkyPalette {
  const char* name;
  Rgb spaceTop, spaceBottom;           // the empty sky, the two colours it passes between
  Rgb matter;                          // the body of the nebulae
  Rgb glow;                            // their densest parts
  Rgb second;                          // the second hue that runs through them
  double coverage;                     // 0..1: how much of the sky the matter fills
  Rgb stars;                           // the stars' tint
  Rgb dust;                            // the nearest layer's specks and streaks
  int farStars, nearStars, dustCount;  // how many of each on the screen
  double speed;                        // how fast the layers drift, 1 in the stages
};

const std::array<SkyPalette, kSkies>& SkyPalettes();

// The sky of a stage value: 0..6 the stage's own; a boss fight keeps `current`; either route
// of the final battle its own.
int SkyOfStage(int8_t stage, int current);

}  // namespace zephyrion::look
