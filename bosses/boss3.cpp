#include "bosses/boss3.hpp"

#include "enemies/enemy01.hpp"
#include "enemies/enemy06.hpp"

namespace zephyrion {
namespace {

constexpr int32_t kHitPoints = 100;
constexpr int32_t kBombDamage = 25;  // per tick of a bomb
constexpr int32_t kAward = 2000;
constexpr int8_t kBossStage = 1;  // darts line up under their boss while it fights
constexpr int8_t kNextStage = 3;
constexpr int8_t kBannerTicks = 127;
constexpr int32_t kRowEvery = 100;  // ticks
constexpr int32_t kCycle = 500;
constexpr int kRowLength = 12;
constexpr double kBaySpacing = 33;

}  // namespace

TBoss3::TBoss3(TSprite* parent) : TBossPattern(parent, kHitPoints, kBombDamage) {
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

void TBoss3::Die() {
  GameState& s = State();
  Kill();
  s.Stage = kNextStage;
  s.BossStage = 0;
  s.Score += kAward;
  s.StageBanner = kBannerTicks;
  Game().BGMSet(true);
  Game().UP();
}

}  // namespace zephyrion
