// A portal that opens in the middle of its parent, shows its patterns for three seconds,
// then streams one spiral dart a tick for a second and closes. It is never hit, never
// touches the ship and outlasts the bomb.
#pragma once

#include "world/game_object.hpp"

namespace zephyrion {

class TEnemy06 : public GameObject<TImageSprite> {
 public:
  static constexpr SpriteKind kClassKind{106};
  explicit TEnemy06(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;
};

}  // namespace zephyrion
