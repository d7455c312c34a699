#include "final/last_center.hpp"

#include "final/final.hpp"
#include "final/last_base.hpp"
#include "final/maskbom.hpp"
#include "final/spent_shot.hpp"

namespace zephyrion {
namespace {

constexpr int32_t kHitPoints = 100;
constexpr int32_t kBombCadence = 400;  // ticks between mask bombs
constexpr int32_t kMaskBombCost = 10;
constexpr int32_t kBombDamage = 10;
constexpr double kDeathFrameSpeed = 1.0 / 750;  // patterns per ms
// The death shows patterns 0 to 3, then nothing until the step holds at this position.
constexpr double kShattered = 4;

}  // namespace

TLastCenter::TLastCenter(TSprite* parent) : GameObject(parent), HitPoints(kHitPoints) {
  const TPictureCollectionItem& image = Game().LastImageList.ImageNamed("Dark2");
  Image = &image;
  Width = image.PatternWidth();
  Height = image.PatternHeight();
  X = (State().ScreenWidth - Width) / 2.0;
}

void TLastCenter::OnMove(int32_t elapsedMs) {
  TImageSprite::OnMove(elapsedMs);
  CheckHits();
  if (!Dying) ++BombTimer;
  if (BombTimer == kBombCadence) DropMaskBomb();
  if (State().BombBlast) HitPoints -= kBombDamage;
  if (HitPoints < 0) StartDying();
  if (FramePos == kShattered) GiveWayToLastCore();
}

void TLastCenter::DropMaskBomb() {
  Spawn<TMaskbom>(this);  // this core is the FinalCore the bomb bursts under
  BombTimer = 0;
  HitPoints -= kMaskBombCost;
}

// Repeated in every tick of the death; only the first changes anything.
void TLastCenter::StartDying() {
  if (!Dying) Game().Tell(&GameEvents::BossFell, *this);
  Dying = true;
  FrameCount = Image->PatternCount() + 1;
  FrameSpeed = kDeathFrameSpeed;
  FrameLoop = false;
}

void TLastCenter::GiveWayToLastCore() {
  Kill();
  Game().DXSound.PlaySound(Game().DXWaveList.SoundNamed("BossBom"));
  State().FinalCore = Spawn<TFinal>(&LastBaseOf(State()));
}

void TLastCenter::OnCollide(TSprite& other, bool&) {
  if (TakePlayerShot(*this, other)) --HitPoints;
}

}  // namespace zephyrion
