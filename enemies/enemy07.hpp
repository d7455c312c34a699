// A spiral dart: the portal emits one a tick from near the middle of the playfield, each
// leaving 9.23 rad further round than the one before, which draws a turning spiral.
#pragma once

#include "world/enemy_base.hpp"

namespace zephyrion {

class TEnemy07 : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{107};
  explicit TEnemy07(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  int32_t ShotScore() const override { return 15; }

  double Angle = 0;  // direction of flight, radians
};

}  // namespace zephyrion
