#include "final/last.hpp"

namespace zephyrion {
namespace {

constexpr int32_t kSize = 50;
constexpr double kTop = 114;

}  // namespace

TLast::TLast(TSprite* parent) : GameObject(parent) {
  Width = kSize;
  Height = kSize;
  X = (State().ScreenWidth - 38) / 2.0 - 7;  // 170 on a 392-pixel playfield
  Y = kTop;
  Image = &Game().lasttr.ImageAt(0);
  Visible = false;
}

void TLast::OnMove(int32_t) {
  // Gone with the shield before it tests: in the shield's last tick it would otherwise
  // find the dark, just made hittable again behind it, and make it untouchable for good.
  if (!State().TrActive) Kill();
  CheckHits();  // a killed blocker touches nothing
  // Started anew in every tick of the blocker's life; the sound layer caps the instances.
  Game().DXSound.PlaySound(Game().DXWaveList.SoundNamed("BossBom"));
}

void TLast::OnCollide(TSprite& other, bool&) {
  other.Collidable = false;
}

}  // namespace zephyrion
