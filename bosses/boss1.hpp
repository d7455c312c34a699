// The first stage boss: a swarm of cells that bounce off all four edges. A cell dies at
// its first hit; the first hits split it into two new cells somewhere on the top or
// bottom edge, the later ones destroy it, and the hit that takes the last cell ends the
// fight. Bombs do not harm it. The easy route of the final battle sends one more swarm,
// which splits fewer times.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion {

class TBoss1 : public GameObject<TImageSprite> {
 public:
  static constexpr SpriteKind kClassKind{210};
  explicit TBoss1(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
  void OnCollide(TSprite& other, bool& done) override;
  using SeeksOnlySought = TBoss1;  // touched by nothing but the ship's shots

  int32_t VDir = 1;  // +1 down, -1 up
  float VX = 0;      // speed factor, positive to the right
};

}  // namespace zephyrion
