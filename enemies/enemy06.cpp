#include "enemies/enemy06.hpp"

#include "enemies/enemy07.hpp"

namespace zephyrion {
namespace {

constexpr double kFrameSpeed = 0.001;  // patterns per ms: one pattern a second
constexpr double kEmitFrom = 3;        // the portal emits during its fourth second
constexpr double kCloseAfter = 4;

}  // namespace

TEnemy06::TEnemy06(TSprite* parent) : GameObject(parent) {
  const GameState& s = State();
  const TPictureCollectionItem& portal = Game().DXImageList2.ImageAt(4);
  Image = &portal;
  Width = portal.PatternWidth();
  Height = portal.ItemHeight();
  SetZ(1);
  X = (s.ScreenWidth - Width) / 2.0;
  Y = (s.ScreenHeight - Height) / 2.0;
  FrameCount = portal.PatternCount() + 1;
  FrameSpeed = kFrameSpeed;
  FrameLoop = false;
  Collidable = false;
}

void TEnemy06::OnMove(int32_t elapsedMs) {
  TImageSprite::OnMove(elapsedMs);
  if (FramePos > kEmitFrom) Spawn<TEnemy07>(Parent());
  if (FramePos > kCloseAfter) Kill();
}

}  // namespace zephyrion
