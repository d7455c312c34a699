// The idle-driven frame timer: the host's message loop asks it to tick whenever it is
// idle, and it calls OnTimer with LagCount, the milliseconds since the previous tick.
#pragma once

#include <cstdint>
#include <functional>

namespace zephyrion {

class Host;

class TDXTimer {
 public:
  explicit TDXTimer(Host& host);
  ~TDXTimer();
  TDXTimer(const TDXTimer&) = delete;
  TDXTimer& operator=(const TDXTimer&) = delete;

  std::function<void(int32_t lagCount)> OnTimer;
  // Raised each time the application becomes active, the first time when it starts.
  std::function<void()> OnActivate;
  // Raised when the application stops being active.
  std::function<void()> OnDeactivate;
  // When set, gives the LagCount of each tick instead of the clock (a replay).
  std::function<int32_t()> LagSource;

  bool Enabled() const { return enabled_; }
  // Enabling sets both clock readings to the present, so the first LagCount after a
  // pause counts only the time since the timer came back.
  void SetEnabled(bool enabled);
  // Ticks per second over the last measurement of at least a second; 0 before that.
  int32_t FrameRate() const { return frameRate_; }

  // Host side: the application became active or inactive. The timer stops while the
  // application is away; a disabled timer stays stopped when it comes back.
  void SetActive(bool active);
  bool Running() const { return enabled_ && active_; }
  // Host side: the loop is idle; ticks when running.
  void Idle();
  // Host side: the loop was held (a modal box): the next LagCount counts from now.
  void ResetClocks();

 private:
  Host& host_;
  bool enabled_ = true;
  bool active_ = false;
  uint32_t lastTick_ = 0;
  uint32_t lastMeasurement_ = 0;
  int32_t ticksSinceMeasurement_ = 0;
  int32_t frameRate_ = 0;
};

}  // namespace zephyrion
