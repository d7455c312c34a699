#include "final/last_boss4.hpp"

#include "enemies/enemy08.hpp"
#include "final/tower.hpp"

namespace zephyrion {
namespace {

constexpr TLastBoss::Profile kProfile{4, 25, 35, 150, TLastBoss::FiringSlots::AllButTop};
constexpr double kOpenBottom = 200;  // it stands on this line at the right edge
constexpr int kFliers = 3;
constexpr int32_t kShotSpacing = 25;  // ticks, and so px, between the tower's shots
constexpr int32_t kLastShot = 500;    // the twentieth shot
// In these ticks the boss lets go of the column.
constexpr int32_t kReleaseFrom = 500;
constexpr int32_t kReleaseTo = 510;
constexpr int32_t kCycleEarliestEnd = 515;

}  // namespace

TLastBoss4::TLastBoss4(TSprite* parent) : TLastBoss(parent, kProfile) {
  if (OnShield()) return;
  X = State().ScreenWidth - Width;
  Y = kOpenBottom - Height;
}

void TLastBoss4::ShieldAttack() {
  TSprite& base = LastBaseOf(State());
  for (int i = 0; i < kFliers; ++i)
    Spawn<TEnemy08>(&base);
}

void TLastBoss4::OpenAttack() {
  GameWorld& game = Game();
  TSprite& tower = TowerBaseOf(game.State);
  if (Timer % kShotSpacing == 0 && Timer <= kLastShot) Spawn<Ttowershot>(&tower);
  if (Timer > kReleaseFrom && Timer < kReleaseTo) game.TowerRelease = false;
  // The sweep is over once a shot has passed the right edge: a new cycle begins.
  if (Timer > kCycleEarliestEnd && game.TowerRelease) {
    tower.ClearSprites();
    Timer = 0;
  }
}

void TLastBoss4::OnKilled() {
  if (!OnShield()) TowerBaseOf(State()).ClearSprites();
}

}  // namespace zephyrion
