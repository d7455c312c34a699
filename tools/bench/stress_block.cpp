/*
 * Moves a sprite round a 12 px circle by elapsed time and counts the collisions reported to it;
 * until PlaceAt is called, the circle lies about (0, 0).
 */
#include "tools/bench/stress_block.hpp"

#include <cmath>

namespace zephyrion::bench {
namespace {

constexpr double kRadius = 12;            // px
constexpr double kTurnSpeed = 0.002;      // radians per ms
constexpr const char* kPicture = "Shot";  // the player shot's picture, 16 x 24

}  // namespace

TStressBlock::TStressBlock(TSprite* parent) : GameObject(parent) {
  UseImage(*this, Game().DXImageList1.ImageNamed(kPicture));
}

void TStressBlock::PlaceAt(double x, double y, double angle) {
  centreX_ = x;
  centreY_ = y;
  angle_ = angle;
  // The block stands on the centre until its first OnMove puts it on the circle.
  X = x;
  Y = y;
}

void TStressBlock::OnMove(int32_t elapsedMs) {
  angle_ += kTurnSpeed * elapsedMs;
  X = centreX_ + kRadius * std::cos(angle_);
  Y = centreY_ + kRadius * std::sin(angle_);
  CheckHits();
}

void TStressBlock::OnCollide(TSprite&, bool&) {
  ++Hits;
}

}  // namespace zephyrion::bench
