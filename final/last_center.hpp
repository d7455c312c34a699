// The masked core of the open route, at the top centre. Every 400 ticks it drops a mask
// bomb, which costs it ten hit points; shots cost it one, a bomb ten. Below zero it
// cracks and shatters over four patterns of 750 ms and gives way to the last core.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion {

class TLastCenter : public GameObject<TImageSprite> {
 public:
  static constexpr SpriteKind kClassKind{340};
  explicit TLastCenter(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  using SeeksOnlySought = TLastCenter;  // touched by nothing but the ship's shots

  int32_t BombTimer = 0;
  int32_t HitPoints;
  bool Dying = false;

 private:
  void DropMaskBomb();
  void StartDying();
  void GiveWayToLastCore();
};

}  // namespace zephyrion
