// A zigzagger: it descends from a top corner (or from under the fourth boss), bounces
// off the bottom edge once and climbs out through the top, zigzagging between the side
// edges by a fixed step per tick. Letting it escape is worth more than shooting it.
#pragma once

#include "world/enemy_base.hpp"

namespace zephyrion {

class TEnemy08 : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{108};
  explicit TEnemy08(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  int32_t ShotScore() const override { return 40; }

  int32_t DirY = 0;  // speed factor: 1 down, -1 up
  double StepX = 0;  // px per tick, whatever the tick's length
};

}  // namespace zephyrion
