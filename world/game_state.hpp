// The game-state record: every value that more than one part of the game reads or
// writes. One instance lives in the form; game objects reach it through their engine.
#pragma once

#include <cstdint>

#include "platform/sprite.hpp"

namespace zephyrion {

// The values of Stage beyond the seven stages 0..6.
constexpr int8_t kBossFight = -1;    // a stage boss fights: no waves, no triggers
constexpr int8_t kOpenRoute = -7;    // the final battle in the open
constexpr int8_t kShieldRoute = -8;  // the final battle behind the shield of six last bosses
// Ships lost in a game from which its final battle takes the shield route.
constexpr int8_t kShieldRouteMisses = 7;

// Both routes of the final battle; no stage's waves or triggers run in it.
constexpr bool InFinalBattle(int8_t stage) {
  return stage < kBossFight;
}

// The "STAGE" banner that opens a stage counts down from here; one level of grey every 8.
constexpr int8_t kBannerTicks = 127;

struct GameState {
  double PlayerGunX = 0;  // where player shots appear; aimed at by enemies
  double PlayerGunY = 0;
  double SpawnParam = 0;  // a position or speed handed to the next constructor
  double Enemy07Phase = 0;
  double SplitX = 0;  // where the next splinter of a corner runner starts
  double SplitY = 0;
  float StarSpeed = 0;        // handed from the last core to its stars; never reset
  int32_t StageProgress = 0;  // running count of spawned enemies
  int32_t Boss1HitCount = 0;  // hits taken by the splitting swarm
  int32_t ScreenWidth = 0;
  int32_t ScreenHeight = 0;
  int32_t Score = 0;
  int32_t ExtendMark = 0;  // score already paid out in extra lives
  int32_t ShotVariant = 0;
  int32_t SpawnKind = 0;
  int32_t GameOverTimer = 0;
  int8_t Lives = 0;
  int8_t MissCount = 0;
  int8_t LinkedAlive = 0;  // members of the current linked group still alive
  int8_t BgmTrack = 0;     // the track that loops: 0 none, 1 stage, 2 boss, 3 final battle
  int8_t Stage = 0;        // 0..6, or one of the values above
  int8_t BossStage = 0;
  int8_t StageBanner = 0;
  int8_t OddBossesLeft = 0;
  int8_t EvenBossesLeft = 0;
  bool Playing = false;
  bool BombBlast = false;  // a bomb goes off in this tick
  bool BombReady = false;
  bool LastIHit = false;
  bool ClearedGame = false;
  bool FireDown = false;
  bool FireDownBefore = false;
  bool EscDown = false;
  bool EscDownBefore = false;
  bool WasPlaying = false;
  bool WindFlip = false;
  bool TrActive = false;
  SpriteRef<TSprite> LastTr;
  SpriteRef<TSprite> FinalCore;
  SpriteRef<TSprite> TowerBase;
  SpriteRef<TSprite> LastBase;
};

// Calls visit(name, field) for every field, in declaration order; traces, the
// simulator's `set` command and replay checksums read the record through it.
template <class State, class Visitor>
void VisitGameState(State& s, Visitor&& visit) {
  visit("PlayerGunX", s.PlayerGunX);
  visit("PlayerGunY", s.PlayerGunY);
  visit("SpawnParam", s.SpawnParam);
  visit("Enemy07Phase", s.Enemy07Phase);
  visit("SplitX", s.SplitX);
  visit("SplitY", s.SplitY);
  visit("StarSpeed", s.StarSpeed);
  visit("StageProgress", s.StageProgress);
  visit("Boss1HitCount", s.Boss1HitCount);
  visit("ScreenWidth", s.ScreenWidth);
  visit("ScreenHeight", s.ScreenHeight);
  visit("Score", s.Score);
  visit("ExtendMark", s.ExtendMark);
  visit("ShotVariant", s.ShotVariant);
  visit("SpawnKind", s.SpawnKind);
  visit("GameOverTimer", s.GameOverTimer);
  visit("Lives", s.Lives);
  visit("MissCount", s.MissCount);
  visit("LinkedAlive", s.LinkedAlive);
  visit("BgmTrack", s.BgmTrack);
  visit("Stage", s.Stage);
  visit("BossStage", s.BossStage);
  visit("StageBanner", s.StageBanner);
  visit("OddBossesLeft", s.OddBossesLeft);
  visit("EvenBossesLeft", s.EvenBossesLeft);
  visit("Playing", s.Playing);
  visit("BombBlast", s.BombBlast);
  visit("BombReady", s.BombReady);
  visit("LastIHit", s.LastIHit);
  visit("ClearedGame", s.ClearedGame);
  visit("FireDown", s.FireDown);
  visit("FireDownBefore", s.FireDownBefore);
  visit("EscDown", s.EscDown);
  visit("EscDownBefore", s.EscDownBefore);
  visit("WasPlaying", s.WasPlaying);
  visit("WindFlip", s.WindFlip);
  visit("TrActive", s.TrActive);
  visit("LastTr", s.LastTr);
  visit("FinalCore", s.FinalCore);
  visit("TowerBase", s.TowerBase);
  visit("LastBase", s.LastBase);
}

}  // namespace zephyrion
