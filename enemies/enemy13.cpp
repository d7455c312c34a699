#include "enemies/enemy13.hpp"

#include <cmath>

#include "enemies/playfield.hpp"
#include "world/player_shot.hpp"

namespace zephyrion {
namespace {

constexpr double kFallSpeed = 2;       // 0.12 px/ms
constexpr double kVentAbove = 90;      // the vents lie this far above the boss's bottom
constexpr double kBurstDistance = 60;  // px between the mine's centre and the ship's
constexpr int32_t kBurstTicks = 70;

}  // namespace

TEnemy13::TEnemy13(TSprite* parent) : TEnemyBase(parent) {
  GameState& s = State();
  UseImage(*this, Game().DXImageList2.ImageNamed("Enemy13a"));
  if (s.Stage > 0) {
    ++s.StageProgress;
    X = Game().Random(s.ScreenWidth);
  } else {
    X = Game().Random(parent->Width);
    Y = parent->Height - kVentAbove;
  }
  // It falls at twice the unit speed, so the slope is taken over half the distance
  // down: it heads for the gun point.
  Slope = SlopeTowards(s.PlayerGunX - AbsoluteX(), (Height + s.PlayerGunY) / 2);
}

void TEnemy13::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  if (Burst) {
    ++BurstTimer;
  } else {
    X += Travel(elapsedMs, Slope);
    Y += Travel(elapsedMs, kFallSpeed);
    if (OutsidePlayfield(*this, X, Y, State())) Kill();
    if (NearShip()) {
      Burst = true;
      ShowBurst();
    }
  }
  if (BurstTimer == kBurstTicks) Kill();
}

// The ship's centre is taken from the gun point and the ship's size; once the last ship
// is gone, from the last gun point and the size that ship had.
bool TEnemy13::NearShip() const {
  const GameState& s = State();
  const double shipX = s.PlayerGunX + Game().ShipWidth() / 2.0;
  const double shipY = s.PlayerGunY + Game().ShipHeight() / 2.0;
  const double dx = shipX - (AbsoluteX() + Width / 2.0);
  const double dy = shipY - (AbsoluteY() + Height / 2.0);
  return std::sqrt(dx * dx + dy * dy) < kBurstDistance;
}

// Keeps its corner: the burst grows down and to the right.
void TEnemy13::ShowBurst() {
  UseImage(*this, Game().DXImageList2.ImageNamed("Enemy13b"));
}

void TEnemy13::OnCollide(TSprite& other, bool&) {
  auto* shot = AsPlayerShot(other);
  if (!shot || Burst) return;
  Burst = true;
  ShowBurst();
  shot->Collidable = false;
}

}  // namespace zephyrion
