// The stage bosses' bullet, also fired in the final battle. Its kind follows from the
// sprite that fires it: the fifth boss fires small shots aimed at the ship from its four
// muzzles, the sixth boss drops heavy shots from its cannon, the final battle's core
// fires small shots in a fan and, in its hard route, heavy shots fall from under the
// sixth last boss. Every kind flies straight on until it leaves the playfield; the small
// ones can be shot down, the heavy ones only bombed.
#pragma once

#include <cstdint>

#include "world/enemy_base.hpp"

namespace zephyrion {

class TBossShot : public TEnemyBase {
 public:
  static constexpr SpriteKind kClassKind{290};
  explicit TBossShot(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;

  float VY = 0;  // speed factors: positive down
  float VX = 0;  // and to the right

 private:
  void AimAtShip();
  void DropFromCannon(const TSprite& boss);
  void DropUnderLastBoss();
  void BurstFromCore(const TSprite& core);
  void UseHeavyImage();
};

}  // namespace zephyrion
