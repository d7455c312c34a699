// How the sturdy objects of the final battle take a player's shot: they count the hit
// themselves and spend the shot, which turns into its hit spark in its next tick.
#pragma once

#include "world/game_world.hpp"
#include "world/player_shot.hpp"

namespace zephyrion {

// True when other is a player shot; the shot is then spent.
inline bool SpendPlayerShot(TSprite& other) {
  auto* shot = AsPlayerShot(other);
  if (shot == nullptr) return false;
  shot->Collidable = false;
  return true;
}

// SpendPlayerShot for a boss of the final battle, which lets whoever watches know of the hit.
inline bool TakePlayerShot(TSprite& boss, TSprite& other) {
  if (!SpendPlayerShot(other)) return false;
  GameWorld::Of(boss).Tell(&GameEvents::BossStruck, boss);
  return true;
}

}  // namespace zephyrion
