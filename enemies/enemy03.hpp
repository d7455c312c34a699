// A drone that the second boss drops from its hull; it falls straight down.
#pragma once

#include "world/enemy_base.hpp"

namespace zephyrion {

class TEnemy03 : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{103};
  explicit TEnemy03(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  int32_t ShotScore() const override { return 15; }
};

}  // namespace zephyrion
