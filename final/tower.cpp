#include "final/tower.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/trig.hpp"

namespace zephyrion {
namespace {

constexpr double kPivotBottom = 200;        // the pivot shot stands on this line
constexpr float kStraightUp = -1.5707964F;  // -pi/2
constexpr double kTurnRate = 0.01 * 0.06;   // radians per ms

}  // namespace

Ttowershot::Ttowershot(TSprite* parent) : GameObject(parent) {
  UseImage(*this, Game().DXImageList3.ImageNamed("BossShot"));
  X = PivotX();
  Y = PivotY();
  SetZ(-1);
  Angle = kStraightUp;
}

double Ttowershot::PivotX() const {
  return State().ScreenWidth - Width;
}

double Ttowershot::PivotY() const {
  return kPivotBottom - Height;
}

void Ttowershot::OnMove(int32_t elapsedMs) {
  bool& rising = Game().TowerRelease;
  // The first tick that finds the column let go fixes the shot's distance from the pivot.
  if (!rising && WasReleased) Radius = static_cast<float>(std::abs(PivotY() - AbsoluteY()));
  if (rising) Y -= 1;
  if (!rising) {
    Angle = static_cast<float>(Angle - elapsedMs * kTurnRate);
    Y = Sin(static_cast<double>(Angle)) * Radius + PivotY();
    X = Cos(static_cast<double>(Angle)) * Radius + PivotX();
  }
  WasReleased = rising ? 1 : 0;
  // Swung past the right edge: the sweep is over for the whole column.
  if (X > State().ScreenWidth + Width) rising = true;
  CheckHits();
}

TSprite& TowerBaseOf(const GameState& state) {
  TSprite* base = state.TowerBase.get();
  if (base == nullptr) throw std::logic_error("the final battle has no TowerBase");
  return *base;
}

}  // namespace zephyrion
