#include "final/last_i.hpp"

namespace zephyrion {
namespace {

constexpr double kStartX = 146;
constexpr double kStartY = 221;
// Its resting place after it reached the dark: its bottom-right corner stands here.
constexpr double kRestRight = 300;
constexpr double kRestBottom = 380;
constexpr int32_t kOpaque = 255;

}  // namespace

TLastI::TLastI(TSprite* parent) : GameObject(parent) {
  UseImage(*this, Game().LastImageList.ImageNamed("I"));
  X = kStartX;
  Y = kStartY;
  Alpha = 0;
}

void TLastI::OnMove(int32_t) {
  const bool metDark = State().LastIHit;
  if (!metDark) {
    if (Alpha == kOpaque) {
      Y -= 1;
    } else {
      ++Alpha;
    }
  }
  if (metDark) {
    X = kRestRight - Width;
    Y = kRestBottom - Height;
    if (Fading && --Alpha == 0) Kill();
  }
  CheckHits();
}

// Before it reaches the dark it reacts to nothing: the dark's own test finds it.
void TLastI::OnCollide(TSprite&, bool&) {
  if (!State().LastIHit) return;
  Fading = true;
  Collidable = false;
}

}  // namespace zephyrion
