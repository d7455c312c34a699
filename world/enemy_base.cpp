#include "world/enemy_base.hpp"

namespace zephyrion {

void TEnemyBase::OnMove(int32_t) {
  if (State().BombBlast) Kill();
  CheckHits();
}

}  // namespace zephyrion
