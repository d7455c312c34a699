// A weaver that drops from above the top at a random column, falling faster every tick
// and swinging from side to side about its column.
#pragma once

#include "world/enemy_base.hpp"

namespace zephyrion {

class TEnemy05 : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{105};
  explicit TEnemy05(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  int32_t ShotScore() const override { return 80; }

  double FallSpeed = 0;  // speed factor; grows every tick, whatever the tick's length
  double Phase = 0;      // of the swing, in radians
  int32_t CentreX = 0;
  int32_t Amplitude = 0;
};

}  // namespace zephyrion
