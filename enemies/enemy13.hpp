// A mine: it drifts down from the top edge (or out of the sixth boss's vents) towards the
// gun point and bursts when it comes within 60 px of the ship or is shot. A burst mine
// stays where it is for 70 ticks, deadly to touch; shots pass through it. No score.
#pragma once

#include "world/enemy_base.hpp"

namespace zephyrion {

class TEnemy13 : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{113};
  explicit TEnemy13(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  using SeeksOnlySought = TEnemy13;  // touched by nothing but the ship's shots

  float Slope = 0;  // px sideways per px down
  int32_t BurstTimer = 0;
  bool Burst = false;

 private:
  bool NearShip() const;
  void ShowBurst();
};

}  // namespace zephyrion
