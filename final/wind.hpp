// A spiral wind of the last core. It grows outward from the core's centre a sixth of a
// pixel per tick while it turns with all the others; when the winds turn back (every
// 1000 ticks) it reverses and shrinks to the centre, where it vanishes. A player shot
// or a bomb destroys it; the ship does not survive touching it.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion {

class TWind : public GameObject<TImageSprite> {
 public:
  static constexpr SpriteKind kClassKind{343};
  explicit TWind(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;

  float Angle = 0;   // radians about the core's centre
  float Radius = 1;  // px
  uint8_t Flip;      // WindFlip when the wind was made: it grows while the two agree
};

}  // namespace zephyrion
