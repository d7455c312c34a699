/*
 * Scales the vertical movement with elapsedMs but takes the sideways step once per call. The edges
 * turn it by setting the sign of DirY or StepX, and passing the top ends it with a reward.
 * Releases by the fourth boss leave StageProgress alone.
 */
#include "enemies/enemy08.hpp"

#include <cmath>

#include "enemies/playfield.hpp"

namespace zephyrion {
namespace {

// Under the fourth boss they leave one of its two bays.
constexpr double kBayY = 180;
constexpr double kLeftBayX = 50;
constexpr double kRightBayX = 200;
constexpr double kEscapeMargin = 10;  // how far above the top it must climb
constexpr int32_t kEscapeScore = 80;

}  // namespace

TEnemy08::TEnemy08(TSprite* parent) : TEnemyBase(parent) {
  GameWorld& game = Game();
  GameState& s = State();
  UseImage(*this, game.DXImageList2.ImageAt(6));
  const bool fromBoss = game.Boss4Ref.Names(parent);
  if (fromBoss) {
    Y = kBayY;
    X = game.Random(2) == 0 ? kLeftBayX : kRightBayX;
  } else {
    Y = -Height;
    if (game.Random(2) == 0) X = s.ScreenWidth - Width;
  }
  SetZ(-1);
  DirY = 1;
  // Gives -3.00 to 3.99 px, so rightward steps are somewhat likelier.
  StepX = (game.Random(700) - 300) / 100.0;
  if (!fromBoss) ++s.StageProgress;
}

void TEnemy08::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  GameState& s = State();
  Y += (DirY * elapsedMs) * kSpeedUnit;
  // Forcing the sign instead of flipping it prevents a second turn while the sprite still overlaps
  // the edge.
  if (AbsoluteY() > s.ScreenHeight - Height) DirY = -std::abs(DirY);
  X += StepX;
  if (AbsoluteX() > s.ScreenWidth - Width) StepX = -std::abs(StepX);
  if (AbsoluteX() < 0) StepX = std::abs(StepX);
  if (AbsoluteY() < -Height - kEscapeMargin) {
    Kill();
    s.Score += kEscapeScore;
  }
}

}  // namespace zephyrion
