/*
 * Reports a bomb kill before Kill, since TellDestroyed skips dead sprites.
 */
#include "world/enemy_base.hpp"

namespace zephyrion {

void TEnemyBase::OnMove(int32_t) {
  if (State().BombBlast && !Dead()) {
    TellDestroyed(GameEvents::Cause::Bomb);
    Kill();
  }
  CheckHits();
}

}  // namespace zephyrion
