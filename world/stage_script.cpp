/*
 * Cycles the ship's SpawnTimer through 0..29, except in stages below 0.
 */
#include "world/stage_script.hpp"

#include "world/player.hpp"

namespace zephyrion {

void RunStageScript(TPlayer& ship) {
  GameState& s = GameWorld::Of(ship).State;
  if (s.Stage < 0) return;
  if (++ship.SpawnTimer == 30) ship.SpawnTimer = 0;
}

}  // namespace zephyrion
