/*
 * Runs in two phases told apart by the sign of DirY: braking takes it from 5 down past zero, then
 * Turn fixes it at the climbing speed. OnCollide counts the hits and pays the score. OnMove
 * removes the sprite once it is wholly above the top.
 */
#include "enemies/enemy11.hpp"

#include "enemies/playfield.hpp"
#include "world/player_shot.hpp"

namespace zephyrion {
namespace {

constexpr double kDiveSpeed = 5.0;  // 0.3 px/ms
constexpr double kBraking = 0.1;    // speed factor lost per unit of travel
constexpr double kClimbSpeed = -5.0;
constexpr int32_t kHitsToDestroy = 6;
constexpr int32_t kDestroyScore = 150;

}  // namespace

TEnemy11::TEnemy11(TSprite* parent) : TEnemyBase(parent) {
  GameState& s = State();
  UseImage(*this, Game().DXImageList2.ImageAt(9));
  Y = -Height;
  DirY = kDiveSpeed;
  X = Game().Random(s.ScreenWidth - Width);
  if (s.Stage != kBossFight) ++s.StageProgress;
}

void TEnemy11::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  Y += Travel(elapsedMs, DirY);
  // Loses 0.006 per ms, so the dive lasts about 833 ms.
  if (DirY > 0) DirY -= Travel(elapsedMs, kBraking);
  // The second test keeps Turn from running again, as DirY then holds exactly kClimbSpeed.
  if (DirY < 0 && DirY != kClimbSpeed) Turn();
  if (AbsoluteY() + Height < 0) Kill();
}

// Keeps its rectangle: the climbing picture is drawn centred in it.
void TEnemy11::Turn() {
  DirY = kClimbSpeed;
  Y = State().ScreenHeight;
  SetZ(-1);
  Image = &Game().DXImageList2.ImageNamed("Enemy11S");
}

void TEnemy11::OnCollide(TSprite& other, bool&) {
  auto* shot = AsPlayerShot(other);
  if (!shot) return;
  ++HitCount;
  // Keeps a spent shot from being counted again.
  shot->Collidable = false;
  if (HitCount >= kHitsToDestroy) {
    TellDestroyed(GameEvents::Cause::Shot);
    Kill();
    State().Score += kDestroyScore;
  }
}

}  // namespace zephyrion
