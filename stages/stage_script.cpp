/*
 * Paces the enemy waves by SpawnTimer and moves on to the final battle by StageProgress. In a tick
 * the wave comes first, chosen by Stage as it stood before the triggers; these may then change
 * Stage, StageProgress and SpawnTimer. Formations that count on LinkedAlive wait until it is back
 * at 0.
 */
#include "stages/stage_script.hpp"

#include "enemies/enemy01.hpp"
#include "enemies/enemy02.hpp"
#include "enemies/enemy05.hpp"
#include "enemies/enemy08.hpp"
#include "enemies/enemy09.hpp"
#include "enemies/enemy10.hpp"
#include "enemies/enemy11.hpp"
#include "enemies/enemy12.hpp"
#include "enemies/enemy13.hpp"
#include "enemies/enemy14.hpp"
#include "stages/boss_triggers.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

constexpr int32_t kSpawnEvery = 30;  // ticks
constexpr int32_t kMinesFrom = 350;  // the last stage sends mines from this progress on
// The final battle begins when StageProgress lies strictly between these.
constexpr int32_t kFinalBattleAbove = 375;
constexpr int32_t kFinalBattleBelow = 385;

// Overwrites both references, so the callers first check that LinkedAlive is 0.
void SpawnEdgeRunnerPair(GameWorld& game, TSprite* root) {
  game.Enemy09Ref = Spawn<TEnemy09>(root);
  game.Enemy10Ref = Spawn<TEnemy10>(root);
}

void SpawnCornerFormation(GameWorld& game, TSprite* root) {
  for (int32_t kind = 1; kind <= 4; ++kind) {
    // Set before each Spawn, so that 1, 2, 3 and 4 each stand there while one enemy is created; 4
    // remains afterwards.
    game.State.SpawnKind = kind;
    Spawn<TEnemy12>(root);
  }
}

void SpawnWave(GameWorld& game, TSprite* root) {
  GameState& s = game.State;
  switch (s.Stage) {
    case 0:
      Spawn<TEnemy01>(root);
      break;
    case 1:
      Spawn<TEnemy02>(root);
      Spawn<TEnemy01>(root);
      break;
    case 2:
      Spawn<TEnemy05>(root);
      break;
    case 3:
      Spawn<TEnemy08>(root);
      Spawn<TEnemy01>(root);
      break;
    case 4:
      if (s.LinkedAlive == 0) SpawnEdgeRunnerPair(game, root);
      Spawn<TEnemy08>(root);
      break;
    case 5:
      if (s.LinkedAlive == 0) SpawnCornerFormation(game, root);
      break;
    case 6:
      if (s.StageProgress < kMinesFrom) {
        Spawn<TEnemy14>(root);
        Spawn<TEnemy05>(root);
        Spawn<TEnemy11>(root);
      }
      // Read again: the wave that crosses the mark already brings the first mine.
      if (s.StageProgress >= kMinesFrom) {
        Spawn<TEnemy13>(root);
        if (s.LinkedAlive == 0) SpawnEdgeRunnerPair(game, root);
      }
      break;
    default:
      break;
  }
}

void RunFinalBattleTrigger(GameWorld& game, TPlayer& ship) {
  GameState& s = game.State;
  if (s.StageProgress > kFinalBattleAbove && s.StageProgress < kFinalBattleBelow) {
    // Progress 376 to 384 gets here; 375 is itself outside the window, so the battle does not
    // start again on the next tick unless progress has risen.
    s.StageProgress = kFinalBattleAbove;
    ship.SpawnTimer = 0;
    game.LastSet();
  }
}

}  // namespace

void RunStageScript(TPlayer& ship) {
  GameWorld& game = GameWorld::Of(ship);
  if (game.State.Stage < 0) return;
  // Tests for equality, so the timer must restart from below 30; the triggers set it to 0, which
  // puts the next wave a full 30 ticks away.
  if (++ship.SpawnTimer == kSpawnEvery) {
    ship.SpawnTimer = 0;
    SpawnWave(game, ship.Parent());
  }
  RunBossTriggers(ship);
  RunFinalBattleTrigger(game, ship);
}

}  // namespace zephyrion
