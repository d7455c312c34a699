// The invisible root of the final battle: every object of the battle lives under it, so
// for them playfield coordinates and relative ones are the same. It stays collidable so
// that collision walks reach the battle's objects.
#pragma once

#include "world/game_object.hpp"

namespace zephyrion {

class TLastBase : public GameObject<TSprite> {
 public:
  static constexpr SpriteKind kClassKind{300};
  explicit TLastBase(TSprite* parent) : GameObject(parent) {}
};

// The battle's root named by LastBase; an error when the final battle was never set up.
TSprite& LastBaseOf(const GameState& state);

}  // namespace zephyrion
