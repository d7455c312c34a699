// The frame pacer: one tick per displayed frame up to 75 Hz, 60 ticks a second on
// faster displays, and sleeping out the frame where presenting does not wait.
#include "platform/frame_pacer.hpp"

#include <gtest/gtest.h>

namespace zephyrion {
namespace {

// Ticks in `seconds` of a display running at displayHz.
int TicksIn(int displayHz, int seconds) {
  FramePacer pacer(displayHz);
  int ticks = 0;
  const uint64_t frameUs = 1'000'000 / pacer.DisplayHz();
  for (uint64_t frame = 0; frame < static_cast<uint64_t>(pacer.DisplayHz()) * seconds; ++frame) {
    ticks += pacer.TickDue(1'000'000 + frame * frameUs);
  }
  return ticks;
}

TEST(FramePacer, TicksAtTheDisplaysRateUpTo75HzAnd60TimesASecondAbove) {
  struct Case {
    int displayHz;
    int ticksPerSecond;
  };
  for (const Case& c : {Case{60, 60}, Case{50, 50}, Case{75, 75}, Case{0, 60}, Case{120, 60},
                        Case{144, 60}, Case{240, 60}}) {
    const int ticks = TicksIn(c.displayHz, 10);
    EXPECT_NEAR(ticks, c.ticksPerSecond * 10, 1) << c.displayHz << " Hz";
  }
}

// A web page's frames: the pacer is told no rate and finds it from the frames, which
// arrive with a little jitter and now and then a dropped frame.
TEST(FramePacer, MeasuresADisplayThatReportsNoRate) {
  struct Case {
    double displayHz;
    int ticksPerSecond;
  };
  for (const Case& c : {Case{60, 60}, Case{59.94, 60}, Case{50, 50}, Case{75, 75}, Case{120, 60},
                        Case{144, 60}, Case{165, 60}, Case{240, 60}}) {
    FramePacer pacer = FramePacer::MeasuringDisplay();
    const double frameUs = 1e6 / c.displayHz;
    int ticks = 0;
    uint64_t now = 0;
    const int frames = static_cast<int>(c.displayHz * 10);
    for (int frame = 0; frame < frames; ++frame) {
      const int jitterUs = (frame * 7919) % 1001 - 500;
      now = static_cast<uint64_t>(1e6 + frame * frameUs + jitterUs);
      if (frame % 97 == 96) continue;  // the browser skipped this frame
      ticks += pacer.TickDue(now);
      EXPECT_EQ(pacer.SleepAfterPresent(now, now + 100), 0u) << "the browser paces the loop";
    }
    EXPECT_NEAR(ticks, c.ticksPerSecond * 10, c.ticksPerSecond * 10 / 97.0 + 1)
        << c.displayHz << " Hz";
  }
}

// A busy machine holds a frame up now and then; a display faster than the game has frames
// to spare, and the ticks lost in the wait are made up one a frame.
TEST(FramePacer, MakesUpTheTicksOfAFrameHeldUpOnAFastDisplay) {
  for (FramePacer pacer : {FramePacer(144), FramePacer::MeasuringDisplay()}) {
    int ticks = 0;
    uint64_t now = 1'000'000;
    while (now < 11'000'000) {
      ticks += pacer.TickDue(now);
      now += 6'944 + (ticks % 25 == 24 ? 45'000 : 0);
    }
    EXPECT_NEAR(ticks, 600, 2);
  }
}

// A busy machine draws a 144 Hz display's frames at 70 a second for a while: the display
// is still a fast one, and the game does not speed up to a tick a frame.
TEST(FramePacer, AMeasuredDisplaySlowedDownByABusyMachineKeepsItsRate) {
  FramePacer pacer = FramePacer::MeasuringDisplay();
  uint64_t now = 1'000'000;
  for (; now < 2'000'000; now += 6'944)
    pacer.TickDue(now);
  int ticks = 0;
  for (const uint64_t end = now + 3'000'000; now < end; now += 14'286)
    ticks += pacer.TickDue(now);
  EXPECT_NEAR(ticks, 180, 2);
  EXPECT_EQ(pacer.DisplayHz(), 144);
}

TEST(FramePacer, SleepsOutFramesOnlyWherePresentingDoesNotWait) {
  FramePacer waits(60);
  FramePacer quick(60);
  uint64_t now = 0;
  uint64_t slept = 0;
  for (int frame = 0; frame < 60; ++frame) {
    waits.SleepAfterPresent(now, now + 16'600);  // the present waited for the display
    slept += quick.SleepAfterPresent(now, now + 1'000);
    now += 16'667;
  }
  EXPECT_TRUE(waits.PresentPaces());
  EXPECT_FALSE(quick.PresentPaces());
  EXPECT_EQ(waits.SleepAfterPresent(now, now + 16'600), 0u);
  EXPECT_GT(slept, 60u * 14'000) << "the quick loop is held to the display's rate";
}

TEST(FramePacer, ASlowStartIsNotTakenForADisplayThatPaces) {
  FramePacer pacer(60);
  uint64_t now = 0;
  for (int frame = 0; frame < 30; ++frame, now += 48'000)
    pacer.SleepAfterPresent(now, now + 48'000);  // drawn at length, nothing to wait for
  uint64_t slept = 0;
  for (int frame = 0; frame < 60; ++frame, now += 16'667)
    slept += pacer.SleepAfterPresent(now, now + 1'300);
  EXPECT_FALSE(pacer.PresentPaces());
  EXPECT_GT(slept, 30u * 14'000) << "once the frames are quick, the loop sleeps them out";
}

}  // namespace
}  // namespace zephyrion
