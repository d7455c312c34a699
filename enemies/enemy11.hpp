// A diver: it plunges in above the top at a random column and slows to a stop about
// 125 px down, taking shots on its armour; then it turns, reappears at the bottom edge
// behind the ship and climbs out, now so frail that one shot destroys it unscored.
#pragma once

#include "world/enemy_base.hpp"

namespace zephyrion {

class TEnemy11 : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{111};
  explicit TEnemy11(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  using SeeksOnlySought = TEnemy11;  // touched by nothing but the ship's shots

  int32_t HitCount = 0;
  double DirY = 0;  // speed factor; positive while diving

 private:
  void Turn();
};

}  // namespace zephyrion
