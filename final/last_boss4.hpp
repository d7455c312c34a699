// The fourth last boss: on the shield it releases three zigzag fliers every 150 ticks
// unless it rides the top slot. On the open route it stands at the right edge and builds
// the tower: twenty shots rise in a column above it, then it lets the column sweep round;
// when the sweep is over it clears the shots and starts again. Its death clears them too.
#pragma once

#include "final/last_boss.hpp"

namespace zephyrion {

class TLastBoss4 : public TLastBoss {
 public:
  static constexpr SpriteKind kClassKind{324};
  explicit TLastBoss4(TSprite* parent);

 protected:
  void ShieldAttack() override;
  void OpenAttack() override;
  void OnKilled() override;
};

}  // namespace zephyrion
