// The first last boss: it only rides the shield and soaks up shots.
#pragma once

#include "final/last_boss.hpp"

namespace zephyrion {

class TLastBoss1 : public TLastBoss {
 public:
  static constexpr SpriteKind kClassKind{321};
  explicit TLastBoss1(TSprite* parent);
};

}  // namespace zephyrion
