// The sixth stage boss in two phases. The hive glides in, sends four mines every 75 ticks
// from its vents and, after the cycle's last mines, a heavy shot from its cannon. When it
// falls, its heart takes over where it stands at the top edge: three heavy shots 30 ticks
// apart at the start of each 300-tick cycle and a portal in the middle of it. The heart's
// fall ends the fight.
#pragma once

#include "bosses/boss_pattern.hpp"

namespace zephyrion {

class TBoss6a : public TBossPattern {
 public:
  static constexpr SpriteKind kClassKind{260};
  explicit TBoss6a(TSprite* parent);

 protected:
  void Attack() override;
  void Die() override;
};

class TBoss6b : public TBossPattern {
 public:
  static constexpr SpriteKind kClassKind{261};
  explicit TBoss6b(TSprite* parent);

 protected:
  void Attack() override;
};

}  // namespace zephyrion
