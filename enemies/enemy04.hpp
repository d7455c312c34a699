// A drone that bosses scatter: it flies in a straight line in a random downward
// direction that depends on who released it.
#pragma once

#include "world/enemy_base.hpp"

namespace zephyrion {

class TEnemy04 : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{104};
  explicit TEnemy04(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  int32_t ShotScore() const override { return 15; }

  float DirX = 0;  // speed factors
  float DirY = 0;
};

}  // namespace zephyrion
