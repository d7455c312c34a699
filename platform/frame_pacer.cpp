#include "platform/frame_pacer.hpp"

namespace zephyrion {
namespace {

constexpr int kGameHz = 60;
constexpr int kFastestTickedDisplay = 75;
constexpr int kFramesToJudge = 30;

}  // namespace

FramePacer::FramePacer(int refreshHz)
    : displayHz_(refreshHz > 0 ? refreshHz : kGameHz),
      tickHz_(displayHz_ > kFastestTickedDisplay ? kGameHz : displayHz_),
      framePeriodUs_(1'000'000 / displayHz_),
      tickPeriodUs_(1'000'000 / tickHz_) {}

bool FramePacer::TickDue(uint64_t nowUs) {
  if (tickHz_ == displayHz_) return true;  // one tick per displayed frame
  // Allow half a display frame of jitter so that a tick is never pushed a frame late.
  if (ticked_ && nowUs + framePeriodUs_ / 2 < lastTickUs_ + tickPeriodUs_) return false;
  lastTickUs_ =
      ticked_ && nowUs < lastTickUs_ + 2 * tickPeriodUs_ ? lastTickUs_ + tickPeriodUs_ : nowUs;
  ticked_ = true;
  return true;
}

uint64_t FramePacer::SleepAfterPresent(uint64_t frameStartUs, uint64_t nowUs) {
  if (framesMeasured_ < kFramesToJudge) {
    measuredUs_ += nowUs - frameStartUs;
    if (++framesMeasured_ == kFramesToJudge) {
      presentPaces_ = measuredUs_ / kFramesToJudge >= framePeriodUs_ * 3 / 4;
    }
  }
  if (presentPaces_) return 0;
  // Frames follow a fixed schedule, so that sleeping a little long now and then does
  // not slow the game down; a loop that fell far behind starts a new schedule.
  nextFrameUs_ = nextFrameUs_ == 0 || nowUs > nextFrameUs_ + framePeriodUs_
                     ? nowUs + framePeriodUs_
                     : nextFrameUs_ + framePeriodUs_;
  return nextFrameUs_ > nowUs ? nextFrameUs_ - nowUs : 0;
}

}  // namespace zephyrion
