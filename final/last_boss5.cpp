/*
 * Fills the shared boss's hooks with spawns placed under the battle's root, not under the boss.
 */
#include "final/last_boss5.hpp"

#include "enemies/enemy06.hpp"
#include "enemies/enemy11.hpp"
#include "final/hazard_ray.hpp"

namespace zephyrion {
namespace {

// Starting on slot 5, it reaches the bottom slot with its first turn, so its first 750 ticks bring
// no shield attack.
constexpr TLastBoss::Profile kProfile{5, 30, 30, 100, TLastBoss::FiringSlots::BottomOnly};
constexpr double kOpenBottom = 200;  // it stands on this line at the left edge

}  // namespace

TLastBoss5::TLastBoss5(TSprite* parent) : TLastBoss(parent, kProfile) {
  if (OnShield()) return;
  X = 0;
  Y = kOpenBottom - Height;
}

void TLastBoss5::ShieldAttack() {
  Spawn<TEnemy11>(&LastBaseOf(State()));
}

void TLastBoss5::OpenAttack() {
  FireRayOnCadence<TBust>();
}

void TLastBoss5::OnKilled() {
  Spawn<TEnemy06>(&LastBaseOf(State()));
}

}  // namespace zephyrion
