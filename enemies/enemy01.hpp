// A dart that drops in above the top edge at a random column and flies straight at the
// ship's gun point. The third boss and the third last boss release them in rows.
#pragma once

#include "world/enemy_base.hpp"

namespace zephyrion {

class TEnemy01 : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{101};
  explicit TEnemy01(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  int32_t ShotScore() const override { return 30; }

  float Slope = 0;  // px sideways per px down
};

}  // namespace zephyrion
