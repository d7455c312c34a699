// The bullet of the edge-runners: it starts at its shooter's corner and flies in a fixed
// direction by shooter (right and slightly up from the left runner, down-left from the
// right runner), carried along by its shooter's own descent. It vanishes with its
// shooter and on leaving the playfield.
#pragma once

#include "world/enemy_base.hpp"

namespace zephyrion {

class TEnemyShot : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{150};
  // parent: the sprite named by Enemy09Ref or Enemy10Ref, or the firing runner itself
  // when that reference has moved on to a runner that is already gone.
  explicit TEnemyShot(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;

  float DirX = 0;  // speed factors
  float DirY = 0;
};

}  // namespace zephyrion
