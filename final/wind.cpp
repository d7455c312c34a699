/*
 * Keeps a wind on a circle about its parent's centre, with the position worked out anew each tick
 * from an angle and a radius that both depend on WindFlip.
 */
#include "final/wind.hpp"

#include "platform/trig.hpp"

namespace zephyrion {
namespace {

constexpr double kGrowth = 1.0 / 6;      // px per tick
constexpr double kTurnRate = 0.06 / 30;  // radians per ms

}  // namespace

TWind::TWind(TSprite* parent) : GameObject(parent), Flip(State().WindFlip ? 1 : 0) {
  UseImage(*this, Game().DXImageList3.ImageNamed(State().WindFlip ? "BossShot" : "BossShot2"));
  X = parent->Width / 2.0;
  Y = parent->Height / 2.0;
  SetZ(-1);
}

void TWind::OnMove(int32_t elapsedMs) {
  const GameState& s = State();
  const uint8_t flip = s.WindFlip ? 1 : 0;
  Radius = static_cast<float>(Flip == flip ? Radius + kGrowth : Radius - kGrowth);
  // Radius starts at 1 and its first growth makes it about 1.17, so a new wind passes this test
  // unless WindFlip has changed since it was made.
  if (Radius < 1) Kill();
  // A tick of 10 ms turns the wind by 0.02 radians.
  const double turn = elapsedMs * kTurnRate;
  Angle = static_cast<float>(s.WindFlip ? Angle - turn : Angle + turn);
  const TSprite& core = *Parent();
  Y = Sin(static_cast<double>(Angle)) * Radius + core.Height / 2.0;
  X = Cos(static_cast<double>(Angle)) * Radius + core.Width / 2.0;
  CheckHits();
  if (s.BombBlast) {
    TellDestroyed(GameEvents::Cause::Bomb);
    Kill();
  }
}

}  // namespace zephyrion
