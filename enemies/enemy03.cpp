#include "enemies/enemy03.hpp"

#include "enemies/playfield.hpp"

namespace zephyrion {
namespace {

constexpr double kDropY = 70;     // the bay row inside the boss's hull
constexpr double kFallSpeed = 2;  // 0.12 px/ms

}  // namespace

TEnemy03::TEnemy03(TSprite* parent) : TEnemyBase(parent) {
  UseImage(*this, Game().DXImageList2.ImageAt(2));
  SetZ(-1);
  Y = kDropY;
  X = State().SpawnParam;
}

void TEnemy03::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  Y += Travel(elapsedMs, kFallSpeed);
  if (AbsoluteY() > State().ScreenHeight) Kill();
}

}  // namespace zephyrion
