#include "bosses/boss_pattern.hpp"

#include "world/player_shot.hpp"

namespace zephyrion {

TBossPattern::TBossPattern(TSprite* parent, const Profile& profile)
    : GameObject(parent), HitPoints(profile.HitPoints), profile_(profile) {}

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
  if (State().BombBlast) HitPoints -= profile_.BombDamage;
  if (HitPoints < 0) Die();
}

// Hit during the entrance too. No sound: the shot's spark is all there is.
void TBossPattern::OnCollide(TSprite& other, bool&) {
  auto* shot = AsPlayerShot(other);
  if (!shot) return;
  --HitPoints;
  shot->Collidable = false;
  Game().Tell(&GameEvents::BossStruck, *this);
}

// Its minions and shots are its children and go with it. No explosion, no sound.
void TBossPattern::Die() {
  Game().Tell(&GameEvents::BossFell, *this);
  Kill();
  EndFight(Game(), profile_.Award, profile_.End, [this] { OnFall(); });
}

}  // namespace zephyrion
