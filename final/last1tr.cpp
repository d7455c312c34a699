#include "final/last1tr.hpp"

#include <string>

namespace zephyrion {
namespace {

constexpr double kTop = 20;
constexpr int32_t kPipValue = 85;  // the pictures are named by 85 x the bosses left
constexpr int8_t kBossesPerKind = 3;

bool IsBossCount(int8_t left) {
  return left >= 0 && left <= kBossesPerKind;
}

}  // namespace

TLast1tr::TLast1tr(TSprite* parent) : GameObject(parent) {
  UseImage(*this, Game().lasttr.ImageNamed("255,255"));
  GameState& s = State();
  X = (s.ScreenWidth - Width) / 2.0;
  Y = kTop;
  SetZ(1);
  s.TrActive = true;
  Collidable = false;
  if (TSprite* core = s.FinalCore.get()) core->Collidable = false;
}

// A boss killed in a tick is freed at its end, so the picture follows in the next tick.
void TLast1tr::OnMove(int32_t) {
  if (Count() != ChildCountSeen) UpdateShield();
  ChildCountSeen = Count();
}

void TLast1tr::UpdateShield() {
  GameState& s = State();
  const int8_t even = s.EvenBossesLeft, odd = s.OddBossesLeft;
  if (even == 0 && odd == 0) {
    Kill();
    s.TrActive = false;
    if (TSprite* core = s.FinalCore.get()) core->Collidable = true;
    return;
  }
  if (!IsBossCount(even) || !IsBossCount(odd)) return;
  // Only the picture changes; the shield keeps its first size.
  Image = &Game().lasttr.ImageNamed(std::to_string(kPipValue * even) + "," +
                                    std::to_string(kPipValue * odd));
}

}  // namespace zephyrion
