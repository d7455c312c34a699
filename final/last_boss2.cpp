#include "final/last_boss2.hpp"

#include "enemies/enemy04.hpp"

namespace zephyrion {
namespace {

constexpr TLastBoss::Profile kProfile{2, 25, 17, 40, TLastBoss::FiringSlots::AllButTop};
constexpr double kOpenX = 320;
constexpr double kOpenY = 100;
constexpr int32_t kOpenCadence = 20;  // its timer is never reset on the open route

}  // namespace

TLastBoss2::TLastBoss2(TSprite* parent) : TLastBoss(parent, kProfile) {
  if (OnShield()) return;
  X = kOpenX;
  Y = kOpenY;
}

void TLastBoss2::ShieldAttack() {
  DropMinions();
}

void TLastBoss2::OpenAttack() {
  if (Timer % kOpenCadence == 0) DropMinions();
}

// The minions find their start from the boss themselves.
void TLastBoss2::DropMinions() {
  TSprite& base = LastBaseOf(State());
  Spawn<TEnemy04>(&base);
  Spawn<TEnemy04>(&base);
}

}  // namespace zephyrion
