// The fifth stage boss in two phases. The fortress glides in and fires volleys of four
// shots aimed at the ship from the muzzles at its lower corners, with a portal at the end
// of each 1200-tick cycle. When it falls, its freed eye takes over: it swings up and
// down while it crosses the playfield from side to side, sends divers every 50 ticks and
// calls up a pair of edge-runners whenever no pair is left at the end of its 500-tick
// cycle. The eye's fall ends the fight and takes the pair with it.
#pragma once

#include "bosses/boss_pattern.hpp"

namespace zephyrion {

class TBoss5a : public TBossPattern {
 public:
  static constexpr SpriteKind kClassKind{250};
  explicit TBoss5a(TSprite* parent);

 protected:
  void Attack() override;
  void Die() override;
};

class TBoss5b : public TBossPattern {
 public:
  static constexpr SpriteKind kClassKind{251};
  explicit TBoss5b(TSprite* parent);

  float Phase = 0;  // radians of the swing
  float VX = 0;     // speed factor, positive to the right

 protected:
  void Move(int32_t elapsedMs) override;
  void Attack() override;
  void OnFall() override;
};

}  // namespace zephyrion
