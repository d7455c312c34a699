// The game-state record: every value that more than one part of the game reads or
// writes. One instance lives in the form; game objects reach it through their engine.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/sprite.hpp"
#include "world/wrapping_int32.hpp"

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

// All zero, false or empty when the program starts; the value each game begins with is
// beside the field's name in VisitGameState.
struct GameState {
  double PlayerGunX = 0;  // where player shots appear; aimed at by enemies
  double PlayerGunY = 0;
  double SpawnParam = 0;  // a position or speed handed to the next constructor
  double Enemy07Phase = 0;
  double SplitX = 0;  // where the next splinter of a corner runner starts
  double SplitY = 0;
  float StarSpeed = 0;             // handed from the last core to its stars; never reset
  WrappingInt32 StageProgress{0};  // running count of spawned enemies
  WrappingInt32 Boss1HitCount{0};  // hits taken by the splitting swarm
  WrappingInt32 ScreenWidth{0};
  WrappingInt32 ScreenHeight{0};
  WrappingInt32 Score{0};
  WrappingInt32 ExtendMark{0};  // score already paid out in extra lives
  WrappingInt32 ShotVariant{0};
  WrappingInt32 SpawnKind{0};
  WrappingInt32 GameOverTimer{0};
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

// The start value of a field that titleset leaves alone: it lasts from game to game.
struct NotReset {};
inline constexpr NotReset kNotReset;

// Calls visit(name, &GameState::Field, start) for every field, in the order of the
// declaration. start is the value each game begins with, which titleset gives the field
// whenever a game ends (and once after start-up), or kNotReset for a field that lasts
// from game to game. Traces, the simulator's `set` command, replay checksums and
// titleset read the record through it.
template <class Visitor>
void VisitGameState(Visitor&& visit) {
  visit("PlayerGunX", &GameState::PlayerGunX, 0.0);
  visit("PlayerGunY", &GameState::PlayerGunY, 0.0);
  visit("SpawnParam", &GameState::SpawnParam, 0.0);
  visit("Enemy07Phase", &GameState::Enemy07Phase, 0.0);
  visit("SplitX", &GameState::SplitX, 0.0);
  visit("SplitY", &GameState::SplitY, 0.0);
  visit("StarSpeed", &GameState::StarSpeed, kNotReset);
  visit("StageProgress", &GameState::StageProgress, 0);
  visit("Boss1HitCount", &GameState::Boss1HitCount, 0);
  visit("ScreenWidth", &GameState::ScreenWidth, kNotReset);
  visit("ScreenHeight", &GameState::ScreenHeight, kNotReset);
  visit("Score", &GameState::Score, 0);
  visit("ExtendMark", &GameState::ExtendMark, 0);
  visit("ShotVariant", &GameState::ShotVariant, 0);
  visit("SpawnKind", &GameState::SpawnKind, 0);
  visit("GameOverTimer", &GameState::GameOverTimer, 0);
  visit("Lives", &GameState::Lives, 0);
  visit("MissCount", &GameState::MissCount, 0);
  visit("LinkedAlive", &GameState::LinkedAlive, 0);
  visit("BgmTrack", &GameState::BgmTrack, 0);
  visit("Stage", &GameState::Stage, 0);
  visit("BossStage", &GameState::BossStage, 0);
  visit("StageBanner", &GameState::StageBanner, 0);
  visit("OddBossesLeft", &GameState::OddBossesLeft, 3);
  visit("EvenBossesLeft", &GameState::EvenBossesLeft, 3);
  visit("Playing", &GameState::Playing, kNotReset);
  visit("BombBlast", &GameState::BombBlast, false);
  visit("BombReady", &GameState::BombReady, false);
  visit("LastIHit", &GameState::LastIHit, false);
  visit("ClearedGame", &GameState::ClearedGame, false);
  visit("FireDown", &GameState::FireDown, false);
  visit("FireDownBefore", &GameState::FireDownBefore, false);
  visit("EscDown", &GameState::EscDown, false);
  visit("EscDownBefore", &GameState::EscDownBefore, false);
  visit("WasPlaying", &GameState::WasPlaying, kNotReset);
  visit("WindFlip", &GameState::WindFlip, true);
  visit("TrActive", &GameState::TrActive, false);
  visit("LastTr", &GameState::LastTr, kNotReset);
  visit("FinalCore", &GameState::FinalCore, kNotReset);
  visit("TowerBase", &GameState::TowerBase, kNotReset);
  visit("LastBase", &GameState::LastBase, kNotReset);
}

// The type of the field that a member pointer names.
template <class Member>
struct FieldOfMember;
template <class Record, class Field>
struct FieldOfMember<Field Record::*> {
  using type = Field;
};
template <class Member>
using FieldOf = typename FieldOfMember<Member>::type;

// A visitor that gives every field of record listed with a start value that value.
template <class Record>
auto StartValueWriter(Record& record) {
  return [&record](const char*, auto member, const auto& start) {
    if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(start)>, NotReset>) {
      record.*member = static_cast<FieldOf<decltype(member)>>(start);
    }
  };
}

}  // namespace zephyrion
