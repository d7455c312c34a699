#include "bosses/boss5.hpp"

#include "bosses/boss_shot.hpp"
#include "enemies/enemy06.hpp"
#include "enemies/enemy09.hpp"
#include "enemies/enemy10.hpp"
#include "enemies/enemy11.hpp"
#include "enemies/playfield.hpp"
#include "platform/trig.hpp"

namespace zephyrion {
namespace {

constexpr TBossPattern::Profile kFortressProfile = {
    .HitPoints = 80, .BombDamage = 25, .Award = 1000};
constexpr int8_t kBossStage = 3;      // through both phases
constexpr int32_t kVolleyEvery = 75;  // ticks
constexpr int kMuzzles = 4;
constexpr int32_t kFortressCycle = 1200;

constexpr TBossPattern::Profile kEyeProfile = {.HitPoints = 40,
                                               .BombDamage = 15,
                                               .Award = 2500,
                                               .End = {.NextStage = 5,
                                                       .ClearsBossStage = true,
                                                       .ClearsLinkedAlive = true,
                                                       .AwardFirst = true,
                                                       .BannerAfterMusic = true}};
constexpr double kSwingMiddle = 50;  // px; it swings between 0 and 100
constexpr double kSwingStep = 0.1;   // radians per tick
constexpr float kCrossingSpeed = 2;
constexpr int32_t kDiverEvery = 50;  // ticks
constexpr int32_t kEyeCycle = 500;

}  // namespace

TBoss5a::TBoss5a(TSprite* parent) : TBossPattern(parent, kFortressProfile) {
  UseImage(*this, Game().DXImageList3.ImageAt(6));
  EnterFromAbove();
  State().BossStage = kBossStage;
}

// The shots are its children (Boss5aRef names it), which makes them aimed; the portal
// comes after the cycle's last volley.
void TBoss5a::Attack() {
  if (Tick % kVolleyEvery == 0) {
    for (int muzzle = 1; muzzle <= kMuzzles; ++muzzle) {
      State().ShotVariant = muzzle;
      Spawn<TBossShot>(this);
    }
  }
  if (Tick == kFortressCycle) {
    Spawn<TEnemy06>(Parent());
    Tick = 0;
  }
}

// The eye takes over; it is appended to the playfield's sprites, so it first moves in
// the next tick. The fortress's shots in flight go with the fortress.
void TBoss5a::Die() {
  HandOver<TBoss5b>(Game().Boss5aRef);
}

TBoss5b::TBoss5b(TSprite* parent) : TBossPattern(parent, kEyeProfile) {
  UseImage(*this, Game().DXImageList3.ImageAt(7));
  X = (State().ScreenWidth - Width) / 2.0;
  Y = kSwingMiddle;
  VX = kCrossingSpeed;
  Phase = 0;
}

// The swing counts ticks, the crossing milliseconds. Outside the playfield VX turns in
// every tick until the eye is back inside.
void TBoss5b::Move(int32_t elapsedMs) {
  Phase = static_cast<float>(Phase + kSwingStep);
  Y = kSwingMiddle * Sin(double{Phase}) + kSwingMiddle;
  X += Travel(elapsedMs, VX);
  if (X < 0 || X > State().ScreenWidth - Width) VX = -VX;
}

// Divers and the pair belong to the playfield, not to the eye. A pair comes only when
// no member of the last one is counted alive.
void TBoss5b::Attack() {
  GameWorld& game = Game();
  if (Tick % kDiverEvery == 0) Spawn<TEnemy11>(Parent());
  if (Tick == kEyeCycle) {
    if (State().LinkedAlive == 0) {
      game.Enemy09Ref = Spawn<TEnemy09>(Parent());
      game.Enemy10Ref = Spawn<TEnemy10>(Parent());
    }
    Tick = 0;
  }
}

// The pair goes with it: a member already freed reads empty, and Kill passes over one
// that is already dying. Its divers stay.
void TBoss5b::OnFall() {
  if (TSprite* runner = Game().Enemy09Ref.get()) runner->Kill();
  if (TSprite* runner = Game().Enemy10Ref.get()) runner->Kill();
}

}  // namespace zephyrion
