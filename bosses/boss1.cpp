#include "bosses/boss1.hpp"

#include <cmath>

#include "bosses/fight_end.hpp"
#include "enemies/playfield.hpp"
#include "world/player_shot.hpp"

namespace zephyrion {
namespace {

constexpr int32_t kSplitLimit = 9;       // hits that split a cell in a stage fight
constexpr int32_t kFinalSplitLimit = 4;  // ... and in the final battle
constexpr int32_t kLastHit = 19;         // takes the last cell of a stage fight
constexpr int32_t kHitScore = 50;
constexpr FightEnd kFightEnd = {.NextStage = 1};
constexpr int32_t kFallAward = 0;  // its points come hit by hit

}  // namespace

TBoss1::TBoss1(TSprite* parent) : GameObject(parent) {
  GameWorld& game = Game();
  const GameState& s = State();
  UseImage(*this, game.DXImageList3.ImageAt(0));
  const bool bottomEdge = game.Random(2) == 1;
  Y = bottomEdge ? s.ScreenHeight - Height : 0;
  X = game.Random(s.ScreenWidth - Width);
  VDir = 1;
  VX = static_cast<float>((game.Random(700) - 300) / 100.0);
}

// It turns only once it is beyond an edge, towards the inside, so it never sticks.
void TBoss1::OnMove(int32_t elapsedMs) {
  const GameState& s = State();
  Y += VDir * Travel(elapsedMs, 1);
  if (Y > s.ScreenHeight - Height) VDir = -1;
  if (Y < 0) VDir = 1;
  X += Travel(elapsedMs, VX);
  if (X > s.ScreenWidth - Width) VX = -std::fabs(VX);
  if (X < 0) VX = std::fabs(VX);
  CheckHits();
}

// Every touching shot counts, even one that reaches a cell already hit in this tick.
void TBoss1::OnCollide(TSprite& other, bool&) {
  auto* shot = AsPlayerShot(other);
  if (!shot) return;
  GameWorld& game = Game();
  GameState& s = State();
  TellDestroyed(GameEvents::Cause::Shot);
  ++s.Boss1HitCount;
  shot->Collidable = false;
  const int32_t limit = s.Stage == kOpenRoute ? kFinalSplitLimit : kSplitLimit;
  s.Score += kHitScore;
  if (s.Boss1HitCount <= limit) {
    // The two new cells place themselves at random, not where this one was.
    Spawn<TBoss1>(Parent());
    Spawn<TBoss1>(Parent());
    game.DXSound.PlaySound(game.DXWaveList.SoundAt(0));
    Kill();
    return;
  }
  Kill();
  game.DXSound.PlaySound(game.DXWaveList.SoundAt(0));
  if (s.Stage != kOpenRoute && s.Boss1HitCount == kLastHit) {
    game.Tell(&GameEvents::BossFell, *this);
    EndFight(game, kFallAward, kFightEnd);
  }
}

}  // namespace zephyrion
