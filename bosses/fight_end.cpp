/*
 * Applies a boss's fall to the game state in one pass; two flags shift when award and banner come.
 */
#include "bosses/fight_end.hpp"

#include "world/game_world.hpp"

namespace zephyrion {

void EndFight(GameWorld& game, int32_t award, const FightEnd& end,
              const std::function<void()>& beforeNextStage) {
  GameState& s = game.State;
  if (end.AwardFirst) s.Score += award;
  // Empty by default, and calling an empty std::function throws.
  if (beforeNextStage) beforeNextStage();
  s.Stage = end.NextStage;
  if (end.ClearsBossStage) s.BossStage = 0;
  if (!end.AwardFirst) s.Score += award;
  if (!end.BannerAfterMusic) s.StageBanner = kBannerTicks;
  if (end.ClearsLinkedAlive) s.LinkedAlive = 0;
  game.BGMSet(true);
  if (end.BannerAfterMusic) s.StageBanner = kBannerTicks;
  // Follows both award branches, so the extra lives count this award.
  game.UP();
}

}  // namespace zephyrion
