#include "final/maskbom.hpp"

#include "bosses/boss_shot.hpp"
#include "final/spent_shot.hpp"

namespace zephyrion {
namespace {

constexpr int32_t kFalling = 5;
constexpr int32_t kFanCadence = 8;  // ticks between the fans of a stopped bomb
constexpr int32_t kLastFan = 40;    // the fifth fan
constexpr int32_t kShotsPerFan = 7;

}  // namespace

TMaskbom::TMaskbom(TSprite* parent) : GameObject(parent), Falling(kFalling) {
  UseImage(*this, Game().LastImageList.ImageNamed("Bommber"));
  Y = parent->Height - Height;
  X = (parent->Width - Width) / 2.0;
}

void TMaskbom::OnMove(int32_t) {
  CheckHits();
  if (Falling > 0) Y += 1;
  if (State().BombBlast) {
    TellDestroyed(GameEvents::Cause::Bomb);
    Kill();  // the rest of this tick still runs
  }
  if (AbsoluteY() > State().ScreenHeight - Height / 2.0) Falling = 0;
  if (Falling == 0) Burst();
}

void TMaskbom::Burst() {
  Collidable = false;
  ++BurstTimer;
  if (BurstTimer % kFanCadence == 0) FireFan();
  if (BurstTimer == kLastFan) Kill();
}

// The fan's shots belong to the current core: SpawnKind picks each one's direction.
void TMaskbom::FireFan() {
  GameState& s = State();
  TSprite* core = s.FinalCore.get();
  if (core == nullptr) return;
  for (int32_t kind = 1; kind <= kShotsPerFan; ++kind) {
    s.SpawnKind = kind;
    s.SpawnParam = Y;
    Spawn<TBossShot>(core);
  }
}

void TMaskbom::OnCollide(TSprite& other, bool&) {
  if (SpendPlayerShot(other)) Falling = 0;
}

}  // namespace zephyrion
