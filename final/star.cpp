/*
 * Each tick the star ages and moves by a step that grows with its age, and only then are hits, the
 * bomb and its end settled.
 */
#include "final/star.hpp"

#include "final/spent_shot.hpp"

namespace zephyrion {
namespace {

constexpr double kFrameSpeed = 0.02;  // patterns per ms, looping
constexpr int32_t kBombDamage = 4;
// Hit points count down from 0, so four single hits or one bomb's 4 reach this.
constexpr int32_t kDestroyed = -4;

}  // namespace

TStar::TStar(TSprite* parent) : GameObject(parent), Drift(State().StarSpeed) {
  UseLoopingAnimation(*this, Game().LastImageList.ImageNamed("star"), kFrameSpeed);
  Y = -Height;
  X = Game().Random(State().ScreenWidth) - Width / 2.0;
}

void TStar::OnMove(int32_t elapsedMs) {
  TImageSprite::OnMove(elapsedMs);
  ++Age;
  // Age 20 gives 400 / 400 = 1 px, age 40 gives 4 px.
  Step = static_cast<float>(Age * Age / 400.0);
  X += Step / Drift;
  Y += Step;
  CheckHits();
  const bool shotDown = HitPoints <= kDestroyed;  // by the shots alone, before the bomb
  if (State().BombBlast) HitPoints -= kBombDamage;
  if (HitPoints <= kDestroyed)
    TellDestroyed(shotDown ? GameEvents::Cause::Shot : GameEvents::Cause::Bomb);
  if (HitPoints <= kDestroyed || Y > State().ScreenHeight) Kill();
}

void TStar::OnCollide(TSprite& other, bool&) {
  if (SpendPlayerShot(other)) --HitPoints;
}

}  // namespace zephyrion
