#include "world/boss_triggers.hpp"

#include "world/player.hpp"

namespace zephyrion {

void RunBossTriggers(TPlayer&) {}

}  // namespace zephyrion
