// The third stage boss: a battleship that glides in and releases rows of twelve darts
// from its hangar bays every 100 ticks, and a portal at the end of each 500-tick cycle.
// Darts and portals are its children: they vanish when it falls.
#pragma once

#include "bosses/boss_pattern.hpp"

namespace zephyrion {

class TBoss3 : public TBossPattern {
 public:
  static constexpr SpriteKind kClassKind{230};
  explicit TBoss3(TSprite* parent);

 protected:
  void Attack() override;
};

}  // namespace zephyrion
