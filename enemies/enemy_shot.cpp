#include "enemies/enemy_shot.hpp"

#include "enemies/enemy09.hpp"
#include "enemies/enemy10.hpp"
#include "enemies/playfield.hpp"

namespace zephyrion {

TEnemyShot::TEnemyShot(TSprite* parent) : TEnemyBase(parent) {
  const GameWorld& game = Game();
  UseImage(*this, game.DXImageList2.ImageAt(5));
  SetZ(-1);
  // The references name the newest runner of each side; a runner that fires under
  // itself is recognised by its kind, so its shots fly the same way.
  if (game.Enemy09Ref.Names(parent) || dynamic_cast<const TEnemy09*>(parent)) {
    DirX = 2.0f;
    DirY = -0.5f;
  }
  if (game.Enemy10Ref.Names(parent) || dynamic_cast<const TEnemy10*>(parent)) {
    DirX = -2.0f;
    DirY = 2.0f;
  }
}

void TEnemyShot::OnMove(int32_t elapsedMs) {
  TEnemyBase::OnMove(elapsedMs);
  const GameState& s = State();
  Y += Travel(elapsedMs, DirY);
  X += Travel(elapsedMs, DirX);
  const double x = AbsoluteX();
  const double y = AbsoluteY();
  // Removed as soon as it crosses the top or bottom edge, but only once wholly past a
  // side edge.
  if (x > s.ScreenWidth || x < -Width || y > s.ScreenHeight - Height || y < 0) Kill();
}

}  // namespace zephyrion
