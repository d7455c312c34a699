#include "world/boss_triggers.hpp"

#include "bosses/boss1.hpp"
#include "bosses/boss2.hpp"
#include "bosses/boss3.hpp"
#include "bosses/boss4.hpp"
#include "bosses/boss5.hpp"
#include "bosses/boss6.hpp"
#include "enemies/enemy06.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

// True when progress lies strictly between the window's bounds.
bool Inside(int32_t progress, int32_t above, int32_t below) {
  return progress > above && progress < below;
}

}  // namespace

// Each window moves StageProgress to its upper bound, outside every later window, so
// that it fires once and no two fire in the same tick. BGMSet clears LinkedAlive before
// the fourth boss's pods count themselves in.
void RunBossTriggers(TPlayer& ship) {
  GameWorld& game = GameWorld::Of(ship);
  GameState& s = game.State;
  TSprite* root = ship.Parent();
  if (Inside(s.StageProgress, 20, 30)) {
    s.Stage = kBossFight;
    s.StageProgress = 30;
    ship.SpawnTimer = 0;
    game.BGMSet(false);
    Spawn<TBoss1>(root);
  }
  if (Inside(s.StageProgress, 70, 80)) {
    s.Stage = kBossFight;
    s.StageProgress = 80;
    ship.SpawnTimer = 0;
    game.BGMSet(false);
    game.Boss2Ref = Spawn<TBoss2>(root);
  }
  // Two portal waves in the middle of the third stage, which goes on around them.
  if (Inside(s.StageProgress, 90, 100)) {
    s.StageProgress = 100;
    Spawn<TEnemy06>(root);
  }
  if (Inside(s.StageProgress, 120, 130)) {
    s.StageProgress = 130;
    Spawn<TEnemy06>(root);
  }
  if (Inside(s.StageProgress, 155, 160)) {
    s.StageProgress = 160;
    game.BGMSet(false);
    game.Boss3Ref = Spawn<TBoss3>(root);
    s.Stage = kBossFight;
    ship.SpawnTimer = 0;
  }
  if (Inside(s.StageProgress, 195, 205)) {
    s.StageProgress = 205;
    game.BGMSet(false);
    auto* core = Spawn<TBoss4>(root);
    game.Boss4Ref = core;
    game.Boss4LRef = Spawn<TBoss4L>(core);
    game.Boss4RRef = Spawn<TBoss4R>(game.Boss4Ref.get());
    s.Stage = kBossFight;
    ship.SpawnTimer = 0;
  }
  if (Inside(s.StageProgress, 235, 245)) {
    s.StageProgress = 245;
    game.BGMSet(false);
    game.Boss5aRef = Spawn<TBoss5a>(root);
    s.Stage = kBossFight;
    ship.SpawnTimer = 0;
  }
  if (Inside(s.StageProgress, 300, 310)) {
    s.StageProgress = 310;
    game.BGMSet(false);
    game.Boss6aRef = Spawn<TBoss6a>(root);
    s.Stage = kBossFight;
    ship.SpawnTimer = 0;
  }
}

}  // namespace zephyrion
