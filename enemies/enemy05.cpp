/*
 * Keeps swing and fall apart: X is recomputed from Phase about CentreX, while Y accumulates.
 * FallSpeed is raised before it is used, so the first tick already falls at factor 0.2. Passing
 * the bottom removes the sprite.
 */
#include "enemies/enemy05.hpp"

#include "enemies/playfield.hpp"
#include "platform/trig.hpp"

namespace zephyrion {
namespace {

constexpr double kStartFall = 0.1;
constexpr double kFallGainPerTick = 0.1;
constexpr double kSwingRate = 0.1;  // speed factor of the phase: a swing takes ~1047 ms

}  // namespace

TEnemy05::TEnemy05(TSprite* parent) : TEnemyBase(parent) {
  GameState& s = State();
  UseImage(*this, Game().DXImageList2.ImageAt(3));
  SetZ(-1);
  Amplitude = Game().Random(10) + 20;
  Y = -Height;
  FallSpeed = kStartFall;
  CentreX = Game().Random(s.ScreenWidth);
  X = CentreX;
  ++s.StageProgress;
}

void TEnemy05::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  // Ten ticks bring the factor from 0.1 to 1.1, or 0.066 px/ms.
  FallSpeed += kFallGainPerTick;
  Phase += Travel(elapsedMs, kSwingRate);
  X = Sin(Phase) * Amplitude + CentreX;
  Y += Travel(elapsedMs, FallSpeed);
  if (AbsoluteY() > State().ScreenHeight) Kill();
}

}  // namespace zephyrion
