// What most enemies share about moving across the playfield: speeds are factors of
// 0.06 px/ms, and leaving the playfield on any side ends them.
#pragma once

#include <cstdint>

#include "world/game_state.hpp"

namespace zephyrion {

inline constexpr double kSpeedUnit = 0.06;  // px per ms of a speed factor of 1

// How far a speed factor carries in elapsedMs.
inline double Travel(int32_t elapsedMs, double factor) {
  return elapsedMs * factor * kSpeedUnit;
}

// True when a sprite of that size whose corner is at (x, y) lies wholly outside the
// playfield to the left or top, or has its corner past the right or bottom edge.
inline bool OutsidePlayfield(const TSprite& sprite, double x, double y, const GameState& s) {
  return y < -sprite.Height || y > s.ScreenHeight || x < -sprite.Width || x > s.ScreenWidth;
}

// Pixels sideways per pixel down for a course dx across and dy down; 0 when the target
// is straight below (dx 0) or level with the sprite (dy 0).
inline float SlopeTowards(double dx, double dy) {
  if (dx == 0 || dy == 0) return 0;
  return static_cast<float>(dx / dy);
}

}  // namespace zephyrion
