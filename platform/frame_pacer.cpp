#include "platform/frame_pacer.hpp"

#include <algorithm>

namespace zephyrion {
namespace {

constexpr int kGameHz = 60;
constexpr int kFastestTickedDisplay = 75;
// A measured rate reads a little off; no display runs between 75 and 85 Hz.
constexpr int kMeasuredSlackHz = 5;
// A loop held up by a few ticks' time (a busy machine) makes them up, one tick a frame;
// one that fell further behind (a window that was hidden or moved) starts a new schedule.
constexpr uint64_t kTicksMadeUp = 6;

// The middle one of the first `count` values.
template <size_t N>
uint64_t MedianOf(std::array<uint64_t, N> values, size_t count) {
  std::nth_element(values.begin(), values.begin() + count / 2, values.begin() + count);
  return values[count / 2];
}

}  // namespace

FramePacer::FramePacer(int refreshHz) : fastestTickedHz_(kFastestTickedDisplay) {
  SetDisplayPeriod(1'000'000 / (refreshHz > 0 ? refreshHz : kGameHz));
}

FramePacer FramePacer::MeasuringDisplay() {
  FramePacer pacer(kGameHz);  // until the second frame tells
  pacer.measuring_ = true;
  pacer.presentPaces_ = true;
  pacer.fastestTickedHz_ = kFastestTickedDisplay + kMeasuredSlackHz;
  return pacer;
}

void FramePacer::SetDisplayPeriod(uint64_t framePeriodUs) {
  framePeriodUs_ = std::max<uint64_t>(framePeriodUs, 1);
  displayHz_ = std::max(1, static_cast<int>((1'000'000 + framePeriodUs_ / 2) / framePeriodUs_));
  tickHz_ = displayHz_ > fastestTickedHz_ ? kGameHz : displayHz_;
  tickPeriodUs_ = 1'000'000 / tickHz_;
}

// The median of the latest intervals: a frame the browser dropped, or the long gap of a
// tab that was hidden, does not change the rate. A busy machine slows the frames down but
// never speeds the display up: once the intervals fill their window, the display's period
// is the shortest median seen, so that a fast display drawn slowly for a while is not
// taken for a slow one that ticks every frame.
void FramePacer::ObserveFrame(uint64_t nowUs) {
  if (lastFrameUs_ != 0 && nowUs > lastFrameUs_) {
    intervalsUs_[intervalsSeen_++ % intervalsUs_.size()] = nowUs - lastFrameUs_;
    const size_t count = std::min(intervalsSeen_, intervalsUs_.size());
    const uint64_t median = MedianOf(intervalsUs_, count);
    if (count < intervalsUs_.size()) {
      SetDisplayPeriod(median);
    } else {
      shortestMedianUs_ = std::min(shortestMedianUs_, median);
      SetDisplayPeriod(shortestMedianUs_);
    }
  }
  lastFrameUs_ = nowUs;
}

bool FramePacer::TickDue(uint64_t nowUs) {
  if (measuring_) ObserveFrame(nowUs);
  if (tickHz_ == displayHz_) {  // one tick per displayed frame
    lastTickUs_ = nowUs;
    ticked_ = true;
    return true;
  }
  // Allow half a display frame of jitter so that a tick is never pushed a frame late.
  if (ticked_ && nowUs + framePeriodUs_ / 2 < lastTickUs_ + tickPeriodUs_) return false;
  lastTickUs_ = ticked_ && nowUs < lastTickUs_ + kTicksMadeUp * tickPeriodUs_
                    ? lastTickUs_ + tickPeriodUs_
                    : nowUs;
  ticked_ = true;
  return true;
}

uint64_t FramePacer::SleepAfterPresent(uint64_t frameStartUs, uint64_t nowUs) {
  if (measuring_) return 0;
  frameUs_[framesMeasured_++ % frameUs_.size()] = nowUs - frameStartUs;
  if (framesMeasured_ % frameUs_.size() == 0) {
    // A present that waits for the display makes nearly every frame last a period.
    presentPaces_ = MedianOf(frameUs_, frameUs_.size()) >= framePeriodUs_ * 3 / 4;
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
