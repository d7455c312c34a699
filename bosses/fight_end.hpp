// How the fall of a stage boss ends its fight: the award, the next stage with its banner
// and its music, and the extra lives the score has earned. The bosses differ in what
// else their fall clears and in the order of the steps.
#pragma once

#include <cstdint>
#include <functional>

namespace zephyrion {

class GameWorld;

struct FightEnd {
  int8_t NextStage = 0;  // the stage that begins; 0 for a fall that does not end the fight
  bool ClearsBossStage = false;
  bool ClearsLinkedAlive = false;  // before the music, which clears it again
  bool AwardFirst = false;         // the award is counted before the next stage is set
  bool BannerAfterMusic = false;   // the banner starts after the stage music, not before
};

// Runs once the boss is killed. beforeNextStage runs after an award that comes first.
void EndFight(GameWorld& game, int32_t award, const FightEnd& end,
              const std::function<void()>& beforeNextStage = {});

}  // namespace zephyrion
