/*
 * Fixes a parabola at creation and then follows it by X alone. Each tick moves X away from the
 * entry side and derives Y afresh from the distance to ApexX, so Y gathers no error. A boss fight
 * ends the flight early.
 */
#include "enemies/enemy02.hpp"

#include "enemies/playfield.hpp"

namespace zephyrion {
namespace {

constexpr double kVertexBeyond = 150;   // how far past the top or bottom edge the vertex lies
constexpr double kRemovalMargin = 200;  // how far past the top or bottom it may swing

}  // namespace

TEnemy02::TEnemy02(TSprite* parent) : TEnemyBase(parent) {
  GameState& s = State();
  UseImage(*this, Game().DXImageList2.ImageAt(1));
  ArcSide = Game().Random(2);
  Y = -Height;
  SetZ(-1);
  EntrySide = Game().Random(2);
  X = EntrySide == 0 ? -Width : s.ScreenWidth;
  // The 1 added keeps ApexX above zero, since Curve divides by its square.
  ApexX = static_cast<float>(Game().Random(s.ScreenWidth - 1) + 1);
  Depth = static_cast<float>(Game().Random(150) + s.ScreenHeight);
  // Makes the drop at X = 0 equal to Depth.
  Curve = Depth / (static_cast<double>(ApexX) * ApexX);
  ++s.StageProgress;
}

void TEnemy02::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  const GameState& s = State();
  if (EntrySide == 0) X += Travel(elapsedMs, 1);
  if (EntrySide == 1) X -= Travel(elapsedMs, 1);
  const double fromApex = ApexX - X;
  const double drop = fromApex * fromApex * Curve;
  if (ArcSide == 1) Y = (s.ScreenHeight + kVertexBeyond - Height) - drop;
  if (ArcSide == 0) Y = -kVertexBeyond - drop;
  if (X < -Width || X > s.ScreenWidth || Y < -Height - kRemovalMargin ||
      Y > s.ScreenHeight + kRemovalMargin || s.Stage == kBossFight) {
    Kill();
  }
}

}  // namespace zephyrion
