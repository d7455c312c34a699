#include "bosses/boss_pattern.hpp"

#include "world/player_shot.hpp"

namespace zephyrion {

TBossPattern::TBossPattern(TSprite* parent, int32_t hitPoints, int32_t bombDamage)
    : GameObject(parent), HitPoints(hitPoints), bombDamage_(bombDamage) {}

void TBossPattern::EnterFromAbove() {
  X = (State().ScreenWidth - Width) / 2.0;
  Y = -Height;
  entering_ = true;
}

void TBossPattern::OnMove(int32_t elapsedMs) {
  Move(elapsedMs);
  if (entering_ && Y < 0) {
    Y += 1;  // per tick, whatever its length; no attack while entering
  } else {
    ++Tick;
    Attack();
  }
  CheckHits();
  if (State().BombBlast) HitPoints -= bombDamage_;
  if (HitPoints < 0) Die();
}

// Hit during the entrance too. No sound: the shot's spark is all there is.
void TBossPattern::OnCollide(TSprite& other, bool&) {
  auto* shot = dynamic_cast<TPlayerShot*>(&other);
  if (!shot) return;
  --HitPoints;
  shot->Collidable = false;
}

}  // namespace zephyrion
