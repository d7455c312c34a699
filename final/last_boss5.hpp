// The fifth last boss: from the bottom slot of the shield it sends a turning diver every
// 100 ticks; on the open route it fires a "Bust" ray every 100 ticks from the left edge.
// Dying, on either route, it leaves a portal behind.
#pragma once

#include "final/last_boss.hpp"

namespace zephyrion {

class TLastBoss5 : public TLastBoss {
 public:
  static constexpr SpriteKind kClassKind{325};
  explicit TLastBoss5(TSprite* parent);

 protected:
  void ShieldAttack() override;
  void OpenAttack() override;
  void OnKilled() override;
};

}  // namespace zephyrion
