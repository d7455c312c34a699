#include "final/last_dark.hpp"

#include "bosses/boss1.hpp"
#include "final/last.hpp"
#include "final/last1tr.hpp"
#include "final/last_base.hpp"
#include "final/last_boss1.hpp"
#include "final/last_boss2.hpp"
#include "final/last_boss3.hpp"
#include "final/last_boss4.hpp"
#include "final/last_boss5.hpp"
#include "final/last_boss6.hpp"
#include "final/last_center.hpp"
#include "final/last_i.hpp"
#include "final/spent_shot.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

constexpr int32_t kHitPoints = 100;
constexpr int32_t kBombDamage = 20;
constexpr double kDescentStep = 0.5;  // px per tick
constexpr double kRestY = 120;
// From -Height in steps of 0.5 the dark meets these two rows exactly, once each.
constexpr double kParkY = 20;
constexpr double kCallY = 119;
constexpr int32_t kParkedShipAboveBottom = 120;

// The ship the dark may move: one that is there and not going down. An exploding ship is
// left alone, so that it can neither be moved nor made hittable again.
TPlayer* LiveShip(GameWorld& game) {
  TPlayer* ship = game.PlayerRef.get();
  return ship != nullptr && !ship->Dead() && !ship->Dying ? ship : nullptr;
}

}  // namespace

TLastDark::TLastDark(TSprite* parent) : GameObject(parent), HitPoints(kHitPoints) {
  UseImage(*this, Game().LastImageList.ImageNamed("Dark"));
  X = (State().ScreenWidth - Width) / 2.0;
  Y = -Height;
}

void TLastDark::OnMove(int32_t) {
  GameState& s = State();
  if (Y < kRestY) Y += kDescentStep;
  if (Y == kParkY) ParkShip();
  if (Y == kCallY && s.Stage == kShieldRoute) {
    ReleaseShip();
    RaiseShield();
  }
  if (Y == kCallY && s.Stage == kOpenRoute) {
    ReleaseShip();
    CallFigure();
  }
  if (s.BombBlast) HitPoints -= kBombDamage;
  if (HitPoints < 0) {
    BeShotDown();
  } else {
    CheckHits();
  }
}

// The ship waits for what comes, centred near the bottom, where nothing can hit it.
void TLastDark::ParkShip() {
  TPlayer* ship = LiveShip(Game());
  if (ship == nullptr) return;
  const GameState& s = State();
  ship->X = (s.ScreenWidth - ship->Width) / 2.0;
  ship->Y = s.ScreenHeight - kParkedShipAboveBottom - ship->Height;
  ship->Collidable = false;
}

void TLastDark::ReleaseShip() {
  if (TPlayer* ship = LiveShip(Game())) ship->Collidable = true;
}

void TLastDark::RaiseShield() {
  GameState& s = State();
  TSprite& base = LastBaseOf(s);
  auto* shield = Spawn<TLast1tr>(&base);
  s.LastTr = shield;
  Spawn<TLast>(&base);
  Spawn<TLastBoss1>(shield);
  SummonLastBosses(*shield);
}

void TLastDark::CallFigure() {
  Spawn<TLastI>(&LastBaseOf(State()));
}

// Bosses two to six are the ones the enemies and shots they release start from.
void TLastDark::SummonLastBosses(TSprite& parent) {
  GameWorld& game = Game();
  game.Boss2Ref = Spawn<TLastBoss2>(&parent);
  game.Boss3Ref = Spawn<TLastBoss3>(&parent);
  game.Boss4Ref = Spawn<TLastBoss4>(&parent);
  game.Boss5aRef = Spawn<TLastBoss5>(&parent);
  game.Boss6aRef = Spawn<TLastBoss6>(&parent);
}

void TLastDark::OnCollide(TSprite& other, bool& done) {
  if (dynamic_cast<TLastI*>(&other) != nullptr && !State().LastIHit) MeetFigure();
  if (TakePlayerShot(*this, other)) --HitPoints;
  if (dynamic_cast<TPlayer*>(&other) != nullptr) TouchShip(done);
}

// The figure has reached the dark: the dark gives way to the masked core, and the bosses
// of the open route appear, the stage-one swarm in the first boss's place.
void TLastDark::MeetFigure() {
  GameState& s = State();
  TSprite& base = LastBaseOf(s);
  s.FinalCore = Spawn<TLastCenter>(&base);
  Spawn<TBoss1>(&base);
  SummonLastBosses(base);
  s.LastIHit = true;
  Kill();
}

// Shot down, the dark stays on screen, frozen, while the game is cleared.
void TLastDark::BeShotDown() {
  Game().Tell(&GameEvents::BossFell, *this);
  Game().DXSound.PlaySound(Game().DXWaveList.SoundNamed("BossBom"));
  Game().Ending(2);
  Movable = false;
  Collidable = false;
}

void TLastDark::TouchShip(bool& done) {
  Collidable = false;
  Movable = false;
  done = true;
  Game().Ending(1);
}

}  // namespace zephyrion
