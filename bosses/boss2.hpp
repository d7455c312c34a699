// The second stage boss: a carrier as wide as the playfield that glides in and drops
// pairs of minions from its bays, two pairs at a time and a row of eight at the end of
// each cycle. The minions are its children: they vanish when it falls.
#pragma once

#include "bosses/boss_pattern.hpp"

namespace zephyrion {

class TBoss2 : public TBossPattern {
 public:
  static constexpr SpriteKind kClassKind{220};
  explicit TBoss2(TSprite* parent);

 protected:
  void Attack() override;

 private:
  void DropPair(double x);
};

}  // namespace zephyrion
