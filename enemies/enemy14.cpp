/*
 * Draws a row and a side at creation; after that only X changes, until OutsidePlayfield reports
 * the sprite gone.
 */
#include "enemies/enemy14.hpp"

#include "enemies/playfield.hpp"

namespace zephyrion {
namespace {

constexpr int32_t kRows = 8;
constexpr int32_t kRowSpacing = 59;
constexpr float kSpeed = 3.0f;  // 0.18 px/ms

}  // namespace

TEnemy14::TEnemy14(TSprite* parent) : TEnemyBase(parent) {
  GameState& s = State();
  UseImage(*this, Game().DXImageList2.ImageNamed("Enemy14"));
  // The rows lie 59 px apart, from Y = 0 to 413.
  Y = Game().Random(kRows) * kRowSpacing;
  if (Game().Random(2) == 0) {
    // Exactly -Width is not yet outside, because OutsidePlayfield compares strictly.
    X = -Width;
    DirX = kSpeed;
  } else {
    X = s.ScreenWidth;
    DirX = -kSpeed;
  }
  SetZ(-1);
  ++s.StageProgress;
}

void TEnemy14::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  X += Travel(elapsedMs, DirX);
  if (OutsidePlayfield(*this, X, Y, State())) Kill();
}

}  // namespace zephyrion
