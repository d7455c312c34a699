// The second last boss drops pairs of minions: on the shield every 40 ticks unless it
// rides the top slot, on the open route every 20 ticks from (320, 100).
#pragma once

#include "final/last_boss.hpp"

namespace zephyrion {

class TLastBoss2 : public TLastBoss {
 public:
  static constexpr SpriteKind kClassKind{322};
  explicit TLastBoss2(TSprite* parent);

 protected:
  void ShieldAttack() override;
  void OpenAttack() override;

 private:
  void DropMinions();
};

}  // namespace zephyrion
