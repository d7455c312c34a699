/*
 * Carries a shot through two states: climbing while Collidable, then a standing spark. A hit only
 * clears Collidable; the next OnMove notices and calls ShowHit, which sets HitEffect and so ends
 * the climb.
 */
#include "world/player_shot.hpp"

namespace zephyrion {
namespace {

constexpr double kSpeed = 0.3;              // px per ms, upward
constexpr double kSparkSpeed = 1.0 / 70.0;  // patterns per ms

}  // namespace

TPlayerShot::TPlayerShot(TSprite* parent) : GameObject(parent) {
  const TPictureCollectionItem& shot = Game().DXImageList1.ImageAt(1);
  Image = &shot;
  Width = shot.ItemWidth();
  Height = shot.ItemHeight();
  Y = State().PlayerGunY;
  X = State().PlayerGunX;
  SetZ(1);
}

void TPlayerShot::OnMove(int32_t elapsedMs) {
  TImageSprite::OnMove(elapsedMs);
  // Runs on every tick of the spark, setting the same values again; FramePos is not among them, so
  // the animation can advance.
  if (!Collidable) ShowHit();
  if (!HitEffect) Y -= kSpeed * elapsedMs;
  CheckHits();
  // At 1/70 pattern per ms, pattern 15 comes after about 1050 ms.
  if (FramePos == 15) Kill();
  if (AbsoluteY() < -Height) Kill();
}

void TPlayerShot::ShowHit() {
  const TPictureCollectionItem& spark = Game().DXImageList1.ImageNamed("Hit");
  Image = &spark;
  Width = spark.PatternWidth();
  Height = spark.PatternHeight();
  FrameCount = spark.PatternCount();
  FrameLoop = false;
  FrameSpeed = kSparkSpeed;
  HitEffect = true;
}

void TPlayerShot::OnCollide(TSprite& other, bool&) {
  if (other.Z() != -1) return;
  // Told before Kill, so the listener still meets the target alive.
  if (!other.Dead()) Game().Tell(&GameEvents::Destroyed, other, GameEvents::Cause::Shot);
  other.Kill();
  State().Score += ShotScoreOf(other);
  // Without a sound device the shot flies on and may destroy more on its way.
  if (Game().DXSound.Initialized()) {
    Game().DXSound.PlaySound(Game().DXWaveList.SoundAt(0));
    Collidable = false;
  }
}

}  // namespace zephyrion
