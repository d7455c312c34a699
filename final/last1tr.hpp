// The shield that guards the dark on the route of the many lost ships. It carries the six
// last bosses on its slots and shows, in its picture, how many odd and even bosses are
// left; while it is up the dark cannot be hit. It removes itself when all six are gone.
// Since it is not collidable, collision walks skip it with its bosses: they take their
// hits only through their own tests.
#pragma once

#include <cstdint>

#include "world/game_object.hpp"

namespace zephyrion {

class TLast1tr : public GameObject<TImageSprite> {
 public:
  static constexpr SpriteKind kClassKind{310};
  explicit TLast1tr(TSprite* parent);

  void OnMove(int32_t elapsedMs) override;

  // Shows the bosses left, or takes the shield down when none are.
  void UpdateShield();

  int32_t ChildCountSeen = 0;
};

}  // namespace zephyrion
