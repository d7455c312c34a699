#include "final/final.hpp"

#include "final/last_base.hpp"
#include "final/spent_shot.hpp"
#include "final/star.hpp"
#include "final/wind.hpp"

namespace zephyrion {
namespace {

constexpr int32_t kHitPoints = 40;
constexpr int32_t kBombDamage = 8;
constexpr double kStartY = 100;
constexpr float kFallSpeed = 3.0F;    // px per tick, after the top edge
constexpr float kClimbSpeed = -1.0F;  // px per tick, after the bottom edge
constexpr int32_t kWindCadence = 20;
constexpr int32_t kWindTurn = 1000;  // ticks until the winds turn back
constexpr int32_t kStarCadence = 30;
constexpr int32_t kLastStar = 481;  // the seventeenth star of a shower
constexpr int32_t kStarCycle = 800;
constexpr float kSlowestDrift = 0.0125F;  // stands in for a drawn drift divisor of 0

}  // namespace

TFinal::TFinal(TSprite* parent) : GameObject(parent), SpeedY(kFallSpeed), HitPoints(kHitPoints) {
  UseImage(*this, Game().LastImageList.ImageNamed("Dark"));
  X = (State().ScreenWidth - Width) / 2.0;
  Y = kStartY;
}

void TFinal::OnMove(int32_t) {
  const GameState& s = State();
  X += SpeedX;
  Y += SpeedY;
  if (Y <= 0) Bounce(1);
  if (Y > s.ScreenHeight - Height) Bounce(2);
  if (X < 0 || X > s.ScreenWidth - Width) Bounce(3);
  SpinWinds();
  ShowerStars();
  CheckHits();
  if (s.BombBlast) HitPoints -= kBombDamage;
  if (HitPoints < 0) {
    Game().Tell(&GameEvents::BossFell, *this);
    Game().Ending(4);  // the core is never killed: the game ends around it
  }
}

void TFinal::Bounce(int kind) {
  switch (kind) {
    case 1:
      SpeedY = kFallSpeed;
      SpeedX = static_cast<float>((Game().Random(600) - 300) / 100.0);
      break;
    case 2:
      SpeedY = kClimbSpeed;
      SpeedX = 0;
      break;
    case 3:
      SpeedX = -SpeedX;
      break;
  }
}

void TFinal::SpinWinds() {
  GameState& s = State();
  ++WindTimer;
  if (WindTimer % kWindCadence == 0) Spawn<TWind>(this);  // this core is the FinalCore
  if (WindTimer == kWindTurn) {
    WindTimer = 0;
    s.WindFlip = !s.WindFlip;
  }
}

// Each shower draws one drift for all its seventeen stars.
void TFinal::ShowerStars() {
  GameState& s = State();
  ++StarTimer;
  if (StarTimer == 1) s.StarSpeed = static_cast<float>(Game().Random(400) / 80.0);
  if (s.StarSpeed == 0) s.StarSpeed = kSlowestDrift;
  if (StarTimer % kStarCadence == 1 && StarTimer <= kLastStar) Spawn<TStar>(&LastBaseOf(s));
  if (StarTimer >= kStarCycle) StarTimer = 0;
}

void TFinal::OnCollide(TSprite& other, bool&) {
  if (TakePlayerShot(*this, other)) --HitPoints;
}

}  // namespace zephyrion
