// The frame timer: LagCount, the tick rate, pausing and the application's activation.
#include "platform/frame_timer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/test_host.hpp"

namespace zephyrion {
namespace {

// Each test drives a timer through its host, with SetFocus for activation and RunFrameSlot for
// passing time, and reads back what the callbacks recorded: the lag of each tick in order, and the
// number of activations. host stands before timer because the timer takes it in its constructor.
class FrameTimerTest : public ::testing::Test {
 protected:
  FrameTimerTest() {
    timer.OnTimer = [this](int32_t lag) { lags.push_back(lag); };
    timer.OnActivate = [this] { ++activations; };
  }
  testing::FixedTrackHost host;
  TDXTimer timer{host};
  std::vector<int32_t> lags;
  int activations = 0;
};

TEST_F(FrameTimerTest, TicksOnlyWhileActiveAndEnabledWithTheTimeSinceTheLastTick) {
  host.RunFrameSlot(17);
  EXPECT_TRUE(lags.empty()) << "the window has no focus yet";
  host.SetFocus(true);
  EXPECT_EQ(activations, 1);
  host.RunFrameSlot(17);
  host.RunFrameSlot(16);
  EXPECT_EQ(lags, (std::vector<int32_t>{17, 16}));
}

// The 1000 ms spent disabled leave no trace: the tick after re-enabling reports 20, not 1020.
TEST_F(FrameTimerTest, ReEnablingCountsOnlyTheTimeSinceTheTimerCameBack) {
  host.SetFocus(true);
  host.RunFrameSlot(17);
  timer.SetEnabled(false);
  host.RunFrameSlot(500);
  host.RunFrameSlot(500);
  timer.SetEnabled(true);
  host.RunFrameSlot(20);
  EXPECT_EQ(lags, (std::vector<int32_t>{17, 20}));
}

TEST_F(FrameTimerTest, ADisabledTimerStaysStoppedWhenTheApplicationComesBack) {
  host.SetFocus(true);
  timer.SetEnabled(false);
  host.SetFocus(false);
  host.SetFocus(true);
  // Activation is reported each time the focus arrives, even while the timer is disabled; only the
  // ticks stay off.
  EXPECT_EQ(activations, 2);
  host.RunFrameSlot(17);
  EXPECT_TRUE(lags.empty());
}

TEST_F(FrameTimerTest, LagIsAtLeastOneMillisecond) {
  host.SetFocus(true);
  host.RunFrameSlot(0);
  EXPECT_EQ(lags, (std::vector<int32_t>{1}));
}

TEST_F(FrameTimerTest, TickRateIsZeroInTheFirstSecondThenTicksPerSecond) {
  host.SetFocus(true);
  for (int i = 0; i < 58; ++i)
    host.RunFrameSlot(17);
  EXPECT_EQ(timer.FrameRate(), 0);  // 986 ms
  for (int i = 0; i < 2; ++i)
    host.RunFrameSlot(17);
  // 60 * 1000 / 1020 is 58.8, so the rate is rounded to the nearest whole number; cutting it off
  // would give 58.
  EXPECT_EQ(timer.FrameRate(), 59);  // 60 ticks in 1020 ms
}

}  // namespace
}  // namespace zephyrion
