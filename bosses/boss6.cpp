#include "bosses/boss6.hpp"

#include "bosses/boss_shot.hpp"
#include "enemies/enemy06.hpp"
#include "enemies/enemy13.hpp"

namespace zephyrion {
namespace {

constexpr TBossPattern::Profile kHiveProfile = {.HitPoints = 60, .BombDamage = 25, .Award = 1500};
constexpr int8_t kBossStage = 4;     // through both phases
constexpr int32_t kMinesEvery = 75;  // ticks
constexpr int kMines = 4;
constexpr int32_t kHiveCycle = 300;

constexpr TBossPattern::Profile kHeartProfile = {
    .HitPoints = 40,
    .BombDamage = 20,
    .Award = 3000,
    .End = {.NextStage = 6, .ClearsBossStage = true, .AwardFirst = true}};
constexpr int32_t kDropEvery = 30;  // ticks, for the first three drops of a cycle
constexpr int32_t kLastDropAt = 90;
constexpr int32_t kPortalAt = 150;
constexpr int32_t kHeartCycle = 300;

}  // namespace

TBoss6a::TBoss6a(TSprite* parent) : TBossPattern(parent, kHiveProfile) {
  UseImage(*this, Game().DXImageList3.ImageNamed("Boss6a"));
  EnterFromAbove();
  State().BossStage = kBossStage;
}

// Mines and shots are its children (Boss6aRef names it): the shot is a drop shot.
void TBoss6a::Attack() {
  if (Tick % kMinesEvery == 0) {
    for (int i = 0; i < kMines; ++i)
      Spawn<TEnemy13>(this);
  }
  if (Tick == kHiveCycle) {
    Spawn<TBossShot>(this);
    Tick = 0;
  }
}

// The heart takes over from the next tick; the hive's mines and shots go with the hive.
void TBoss6a::Die() {
  HandOver<TBoss6b>(Game().Boss6aRef);
}

// It has no entrance and stays where it is, on the top edge.
TBoss6b::TBoss6b(TSprite* parent) : TBossPattern(parent, kHeartProfile) {
  UseImage(*this, Game().DXImageList3.ImageNamed("Boss6b"));
  X = (State().ScreenWidth - Width) / 2.0;
}

// Its shots are its children (Boss6aRef names it since the hand-over); the portal
// belongs to the playfield.
void TBoss6b::Attack() {
  if (Tick % kDropEvery == 0 && Tick <= kLastDropAt) Spawn<TBossShot>(this);
  if (Tick == kPortalAt) Spawn<TEnemy06>(Parent());
  if (Tick == kHeartCycle) Tick = 0;
}

}  // namespace zephyrion
