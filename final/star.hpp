// A falling star of the last core's showers. It falls from above the top edge, faster
// with every tick, and drifts ever to the right, the more the smaller its shower's drift
// divisor. Four player shots or one bomb destroy it; otherwise it leaves at the bottom.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion {

class TStar : public GameObject<TImageSprite> {
 public:
  static constexpr SpriteKind kClassKind{344};
  explicit TStar(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  using SeeksOnlySought = TStar;  // touched by nothing but the ship's shots

  float Drift;     // divides the fall into the sideways step
  float Step = 0;  // px per tick, growing with the square of the age
  int32_t Age = 0;
  int32_t HitPoints = 0;
};

}  // namespace zephyrion
