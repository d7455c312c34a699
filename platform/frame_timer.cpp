/*
 * Turns the host's idle calls into OnTimer calls while the timer is both enabled and active, and
 * measures the tick rate. The host holds a pointer to the timer from construction to destruction,
 * so it must outlive it.
 */
#include "platform/frame_timer.hpp"

#include "platform/host.hpp"

namespace zephyrion {

TDXTimer::TDXTimer(Host& host) : host_(host) {
  host_.AttachTimer(this);
}

TDXTimer::~TDXTimer() {
  host_.AttachTimer(nullptr);
}

void TDXTimer::ResetClocks() {
  lastTick_ = host_.Milliseconds();
  lastMeasurement_ = lastTick_;
}

void TDXTimer::SetEnabled(bool enabled) {
  if (enabled && !enabled_) ResetClocks();
  enabled_ = enabled;
}

void TDXTimer::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (!active) {
    if (OnDeactivate) OnDeactivate();
    return;
  }
  if (enabled_) ResetClocks();
  if (OnActivate) OnActivate();
}

void TDXTimer::Idle() {
  if (!Running()) return;
  const uint32_t now = host_.Milliseconds();
  // The unsigned difference stays right when the millisecond clock wraps round to 0.
  const int32_t lag = static_cast<int32_t>(now - lastTick_);
  lastTick_ = now;
  ++ticksSinceMeasurement_;
  const uint32_t sinceMeasurement = now - lastMeasurement_;
  if (sinceMeasurement >= 1000) {
    // Adding half the divisor rounds to nearest: 60 ticks in 1008 ms give 60504 / 1008 = 60, not
    // 59.
    frameRate_ = static_cast<int32_t>((ticksSinceMeasurement_ * 1000 + sinceMeasurement / 2) /
                                      sinceMeasurement);
    ticksSinceMeasurement_ = 0;
    lastMeasurement_ = now;
  }
  if (OnTimer) OnTimer(LagSource ? LagSource() : lag < 1 ? 1 : lag);
}

}  // namespace zephyrion
