// The mask bomb of the masked core. It falls a pixel per tick from the core's bottom
// centre until its centre passes the bottom edge or a player shot stops it; then it
// bursts five times, every eight ticks, into a fan of seven shots, and is gone.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion {

class TMaskbom : public GameObject<TImageSprite> {
 public:
  static constexpr SpriteKind kClassKind{341};
  explicit TMaskbom(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  using SeeksOnlySought = TMaskbom;  // touched by nothing but the ship's shots

  int32_t Falling;  // 5 while the bomb falls, 0 once it has stopped
  int32_t BurstTimer = 0;

 private:
  void Burst();
  void FireFan();
};

}  // namespace zephyrion
