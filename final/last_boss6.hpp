// The sixth last boss: on the shield it drops a big shot every 250 ticks unless it rides
// the top slot; on the open route it fires a "Return" ray every 100 ticks from (300, 50).
#pragma once

#include "final/last_boss.hpp"

namespace zephyrion {

class TLastBoss6 : public TLastBoss {
 public:
  static constexpr SpriteKind kClassKind{326};
  explicit TLastBoss6(TSprite* parent);

 protected:
  void ShieldAttack() override;
  void OpenAttack() override;
};

}  // namespace zephyrion
