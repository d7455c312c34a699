// The base of ordinary enemies and of enemy and boss bullets: the bomb destroys them,
// then they test for collisions. Subclasses call this first in their own OnMove.
#pragma once

#include "world/game_object.hpp"

namespace zephyrion {

class TEnemyBase : public GameObject<TImageSprite> {
 public:
  using GameObject::GameObject;

  // Does not run the animation step.
  void OnMove(int32_t elapsedMs) override;
};

}  // namespace zephyrion
