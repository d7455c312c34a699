// The last core of the open route. It falls at three pixels per tick on a random slant,
// climbs straight back after touching the bottom and reflects off the sides; around it
// spiral winds grow and, every 1000 ticks, turn back and shrink, while showers of falling
// stars follow every 800 ticks. Shots cost it one hit point, a bomb eight; below zero the
// game is won outright.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion {

class TFinal : public GameObject<TImageSprite> {
 public:
  static constexpr SpriteKind kClassKind{342};
  explicit TFinal(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  using SeeksOnlySought = TFinal;  // touched by nothing but the ship's shots

  // 1: off the top edge; 2: off the bottom edge; 3: off a side edge.
  void Bounce(int kind);

  float SpeedX = 0;  // px per tick
  float SpeedY;      // px per tick
  int32_t WindTimer = 0;
  int32_t HitPoints;
  int32_t StarTimer = 0;

 private:
  void SpinWinds();
  void ShowerStars();
};

}  // namespace zephyrion
