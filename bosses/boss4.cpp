#include "bosses/boss4.hpp"

#include "enemies/enemy04.hpp"
#include "enemies/enemy06.hpp"
#include "enemies/enemy08.hpp"

namespace zephyrion {
namespace {

// Pods still alive go with the core, without their award.
constexpr TBossPattern::Profile kCoreProfile = {
    .HitPoints = 70,
    .BombDamage = 20,
    .Award = 2500,
    .End = {.NextStage = 4, .ClearsBossStage = true, .ClearsLinkedAlive = true}};
constexpr int8_t kBossStage = 2;
constexpr int32_t kEscortsEvery = 150;  // ticks
constexpr int kEscorts = 4;
constexpr int32_t kCoreCycle = 500;

constexpr TBossPattern::Profile kPodProfile = {.HitPoints = 30, .BombDamage = 10, .Award = 750};
constexpr int8_t kPods = 2;
constexpr int32_t kDronesEvery = 100;  // at tick 50 of every hundred
constexpr int32_t kDronesAt = 50;
constexpr int kDrones = 5;
constexpr int32_t kPodCycle = 500;

}  // namespace

TBoss4::TBoss4(TSprite* parent) : TBossPattern(parent, kCoreProfile) {
  UseImage(*this, Game().DXImageList3.ImageAt(3));
  EnterFromAbove();
  State().BossStage = kBossStage;
}

// The escorts are its children (Boss4Ref names it) and start just below it; the portal
// belongs to the playfield.
void TBoss4::Attack() {
  if (Tick % kEscortsEvery == 0) {
    for (int i = 0; i < kEscorts; ++i)
      Spawn<TEnemy08>(this);
  }
  if (Tick == kCoreCycle) {
    Tick = 0;
    if (State().LinkedAlive == 0) Spawn<TEnemy06>(Parent());
  }
}

TBoss4Pod::TBoss4Pod(TSprite* parent) : TBossPattern(parent, kPodProfile) {}

// The drones are the pod's children (Boss4LRef or Boss4RRef names it).
void TBoss4Pod::Attack() {
  if (Tick % kDronesEvery == kDronesAt) {
    for (int i = 0; i < kDrones; ++i)
      Spawn<TEnemy04>(this);
  }
  if (Tick == kPodCycle) Tick = 0;
}

// Neither the stage nor the music changes; its drones go with it.
void TBoss4Pod::Die() {
  Game().Tell(&GameEvents::BossFell, *this);
  --State().LinkedAlive;
  Kill();
  State().Score += Award();
}

TBoss4L::TBoss4L(TSprite* parent) : TBoss4Pod(parent) {
  UseImage(*this, Game().DXImageList3.ImageAt(4));
  State().LinkedAlive = kPods;
  X = -(State().ScreenWidth - parent->Width) / 2.0;
  Y = 0;
}

TBoss4R::TBoss4R(TSprite* parent) : TBoss4Pod(parent) {
  UseImage(*this, Game().DXImageList3.ImageAt(5));
  const WrappingInt32 screenWidth = State().ScreenWidth;
  X = (screenWidth - Width) - (screenWidth - parent->Width) / 2.0;
  Y = 0;
}

}  // namespace zephyrion
