#include "final/last_boss3.hpp"

#include "enemies/enemy01.hpp"
#include "final/hazard_ray.hpp"

namespace zephyrion {
namespace {

constexpr TLastBoss::Profile kProfile{3, 25, 25, 100, TLastBoss::FiringSlots::BottomOnly};
constexpr double kOpenX = 50;
constexpr double kOpenY = 50;
constexpr int kRowLength = 7;
constexpr double kRowSpacing = 56;  // px between the fliers of a row

}  // namespace

TLastBoss3::TLastBoss3(TSprite* parent) : TLastBoss(parent, kProfile) {
  if (OnShield()) return;
  X = kOpenX;
  Y = kOpenY;
}

// The row starts level with the boss; each flier takes its X from SpawnParam.
void TLastBoss3::ShieldAttack() {
  GameState& s = State();
  TSprite& base = LastBaseOf(s);
  for (int i = 0; i < kRowLength; ++i) {
    s.SpawnParam = kRowSpacing * i;
    Spawn<TEnemy01>(&base);
  }
}

void TLastBoss3::OpenAttack() {
  FireRayOnCadence<Tstop>();
}

}  // namespace zephyrion
