#include "final/last_boss6.hpp"

#include "bosses/boss_shot.hpp"
#include "final/hazard_ray.hpp"

namespace zephyrion {
namespace {

constexpr TLastBoss::Profile kProfile{6, 25, 25, 250, TLastBoss::FiringSlots::AllButTop};
constexpr double kOpenX = 300;
constexpr double kOpenY = 50;

}  // namespace

TLastBoss6::TLastBoss6(TSprite* parent) : TLastBoss(parent, kProfile) {
  if (OnShield()) return;
  X = kOpenX;
  Y = kOpenY;
}

// The shot finds its start under this boss (Boss6aRef) itself; nothing is handed over.
void TLastBoss6::ShieldAttack() {
  Spawn<TBossShot>(&LastBaseOf(State()));
}

void TLastBoss6::OpenAttack() {
  FireRayOnCadence<TReturn>();
}

}  // namespace zephyrion
