// Decides, frame by frame of the display, whether the game ticks, and paces the loop
// where the vertical-blank wait does not (no vsync, Xvfb, offscreen drivers).
//
// The game's timings count ticks and are written for 60 Hz: on a display faster than
// 75 Hz the game still ticks 60 times a second and the same picture is presented until
// the next tick.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zephyrion {

class FramePacer {
 public:
  // refreshHz 0 (unknown) counts as 60.
  explicit FramePacer(int refreshHz);
  // A display that reports no rate but paces the loop itself (a web page's animation
  // frames): its rate is measured from the times of its frames, and the loop never sleeps.
  static FramePacer MeasuringDisplay();

  int DisplayHz() const { return displayHz_; }

  // Called at the start of every displayed frame with the time in microseconds.
  bool TickDue(uint64_t nowUs);
  // Called after the frame was presented: sleeps out the rest of the frame when the
  // present did not wait for the display. Returns the microseconds to sleep.
  uint64_t SleepAfterPresent(uint64_t frameStartUs, uint64_t nowUs);
  bool PresentPaces() const { return presentPaces_; }

 private:
  void ObserveFrame(uint64_t nowUs);
  void SetDisplayPeriod(uint64_t framePeriodUs);

  int fastestTickedHz_;  // faster displays tick at 60 Hz
  int displayHz_ = 0;
  int tickHz_ = 0;
  uint64_t framePeriodUs_ = 0;
  uint64_t tickPeriodUs_ = 0;
  uint64_t lastTickUs_ = 0;
  bool ticked_ = false;
  // Whether presenting waits for the display, judged again and again by how long the
  // frames of the latest stretch took: slow frames for a while (a busy start, a panel
  // drawn at length) are not taken for a display that paces the loop for good.
  bool presentPaces_ = false;
  std::array<uint64_t, 30> frameUs_{};
  size_t framesMeasured_ = 0;
  uint64_t nextFrameUs_ = 0;
  // A measured display: the latest intervals between frames, whose median is the period.
  bool measuring_ = false;
  std::array<uint64_t, 15> intervalsUs_{};
  size_t intervalsSeen_ = 0;
  uint64_t shortestMedianUs_ = UINT64_MAX;
  uint64_t lastFrameUs_ = 0;
};

}  // namespace zephyrion
