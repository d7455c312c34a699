// The third last boss: from the bottom slot of the shield it sends a row of seven fliers
// every 100 ticks; on the open route it fires a "stop" ray every 100 ticks from (50, 50).
#pragma once

#include "final/last_boss.hpp"

namespace zephyrion {

class TLastBoss3 : public TLastBoss {
 public:
  static constexpr SpriteKind kClassKind{323};
  explicit TLastBoss3(TSprite* parent);

 protected:
  void ShieldAttack() override;
  void OpenAttack() override;
};

}  // namespace zephyrion
