#include "enemies/enemy07.hpp"

#include "enemies/playfield.hpp"
#include "platform/trig.hpp"

namespace zephyrion {
namespace {

// Each dart turns this much further than the one before; the shared phase is never
// reduced, so the spiral goes on turning from wave to wave of a game.
constexpr double kPhaseStep = 9.23098669932993;
constexpr double kSpeed = 3;  // 0.18 px/ms

}  // namespace

TEnemy07::TEnemy07(TSprite* parent) : TEnemyBase(parent) {
  GameState& s = State();
  UseImage(*this, Game().DXImageList2.ImageAt(5));
  s.Enemy07Phase += kPhaseStep;
  SetZ(-1);
  Y = Game().Random(Height) + s.ScreenHeight / 2.0;
  X = s.ScreenWidth / 2.0 - Game().Random(Width);
  Angle = s.Enemy07Phase;
}

void TEnemy07::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  Y += Sin(Angle) * kSpeed * elapsedMs * kSpeedUnit;
  X += elapsedMs * Cos(Angle) * kSpeed * kSpeedUnit;
  if (OutsidePlayfield(*this, AbsoluteX(), AbsoluteY(), State())) Kill();
}

}  // namespace zephyrion
