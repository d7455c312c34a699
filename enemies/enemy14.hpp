// A side-crosser: it enters at the left or right edge on one of eight rows and crosses
// the playfield straight.
#pragma once

#include "world/enemy_base.hpp"

namespace zephyrion {

class TEnemy14 : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{114};
  explicit TEnemy14(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  int32_t ShotScore() const override { return 30; }

  float DirX = 0;  // speed factor
};

}  // namespace zephyrion
