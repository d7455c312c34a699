#include "bosses/boss3.hpp"

#include "enemies/enemy01.hpp"
#include "enemies/enemy06.hpp"

namespace zephyrion {
namespace {

constexpr TBossPattern::Profile kProfile = {.HitPoints = 100,
                                            .BombDamage = 25,
                                            .Award = 2000,
                                            .End = {.NextStage = 3, .ClearsBossStage = true}};
constexpr int8_t kBossStage = 1;    // darts line up under their boss while it fights
constexpr int32_t kRowEvery = 100;  // ticks
constexpr int32_t kCycle = 500;
constexpr int kRowLength = 12;
constexpr double kBaySpacing = 33;

}  // namespace

TBoss3::TBoss3(TSprite* parent) : TBossPattern(parent, kProfile) {
  UseImage(*this, Game().DXImageList3.ImageAt(2));
  EnterFromAbove();
  State().BossStage = kBossStage;
}

// Its darts and portals are its children (Boss3Ref names it).
void TBoss3::Attack() {
  if (Tick % kRowEvery == 0) {
    for (int i = 0; i < kRowLength; ++i) {
      State().SpawnParam = kBaySpacing * i;
      Spawn<TEnemy01>(this);
    }
  }
  if (Tick == kCycle) {
    Tick = 0;
    Spawn<TEnemy06>(this);
  }
}

}  // namespace zephyrion
