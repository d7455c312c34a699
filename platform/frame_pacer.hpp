// Decides, frame by frame of the display, whether the game ticks, and paces the loop
// where the vertical-blank wait does not (no vsync, Xvfb, offscreen drivers).
//
// The game's timings count ticks and are written for 60 Hz: on a display faster than
// 75 Hz the game still ticks 60 times a second and the same picture is presented until
// the next tick.
#pragma once

#include <cstdint>

namespace zephyrion {

class FramePacer {
 public:
  // refreshHz 0 (unknown) counts as 60.
  explicit FramePacer(int refreshHz);

  int DisplayHz() const { return displayHz_; }
  int TickHz() const { return tickHz_; }

  // Called at the start of every displayed frame with the time in microseconds.
  bool TickDue(uint64_t nowUs);
  // Called after the frame was presented: sleeps out the rest of the frame when the
  // present did not wait for the display. Returns the microseconds to sleep.
  uint64_t SleepAfterPresent(uint64_t frameStartUs, uint64_t nowUs);
  bool PresentPaces() const { return presentPaces_; }

 private:
  int displayHz_;
  int tickHz_;
  uint64_t framePeriodUs_;
  uint64_t tickPeriodUs_;
  uint64_t lastTickUs_ = 0;
  bool ticked_ = false;
  // Whether presenting waits for the display, judged by how long frames take.
  bool presentPaces_ = false;
  int framesMeasured_ = 0;
  uint64_t measuredUs_ = 0;
  uint64_t nextFrameUs_ = 0;
};

}  // namespace zephyrion
