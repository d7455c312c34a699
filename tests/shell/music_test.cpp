// The three tracks: which one loops, the switch between stage and boss music, and
// tracks that keep looping however the previous game ended.
#include <gtest/gtest.h>

#include "tests/shell/events.hpp"
#include "tests/support/game_fixture.hpp"

namespace zephyrion {
namespace {

using testing::Count;
using Kind = HostEvent::Kind;

class MusicTest : public testing::GameTest {
 protected:
  // Runs the clock on a second a slot until the player's track has ended and been
  // handled, and returns the events of that time.
  std::vector<HostEvent> PlayThrough(TMediaPlayer& player) {
    Host().TakeEvents();
    const int64_t slots = player.LengthMs() / 1000 + 2;
    Sim().Run(slots, {.lag = 1000});
    return Host().TakeEvents();
  }
  void EndGameWithEsc() {
    Hold(kQuitButton);
    Tick(2);
    ASSERT_FALSE(State().Playing);
  }
};

TEST_F(MusicTest, TheStageTrackLoopsWhileAGameRuns) {
  Start(1);
  ASSERT_TRUE(Form().BGM1.IsPlaying());
  const auto events = PlayThrough(Form().BGM1);
  EXPECT_EQ(Count(events, Kind::Notify, "BGM1"), 1);
  EXPECT_EQ(Count(events, Kind::Music, "BGM1", "play"), 1) << "it starts again";
  EXPECT_TRUE(Form().BGM1.IsPlaying());
}

TEST_F(MusicTest, BossMusicReplacesTheStageTrackAndGivesItBack) {
  Start(1);
  State().LinkedAlive = 3;
  Form().BGMSet(false);
  EXPECT_EQ(State().BgmTrack, 2);
  EXPECT_EQ(State().LinkedAlive, 0);
  EXPECT_TRUE(Form().BGM2.IsPlaying());
  EXPECT_FALSE(Form().BGM1.IsPlaying());
  EXPECT_EQ(Form().BGM1.PositionMs(), 0) << "the stage track waits at its start";
  Tick();  // BGM1's aborted play reports; BgmTrack is 2, so it stays silent
  EXPECT_FALSE(Form().BGM1.IsPlaying());
  const auto events = PlayThrough(Form().BGM2);
  EXPECT_EQ(Count(events, Kind::Music, "BGM2", "play"), 1);
  Form().BGMSet(true);
  EXPECT_EQ(State().BgmTrack, 1);
  EXPECT_TRUE(Form().BGM1.IsPlaying());
  EXPECT_FALSE(Form().BGM2.IsPlaying());
}

TEST_F(MusicTest, TracksLoopInTheNextGameHoweverTheLastOneEnded) {
  Start(1);
  Tick(10);
  Form().BGMSet(false);  // the game ends during a boss fight
  Tick(10);
  EndGameWithEsc();
  Tick(5);  // the aborted plays report after the reset
  Start(1);
  const auto stage = PlayThrough(Form().BGM1);
  EXPECT_EQ(Count(stage, Kind::Music, "BGM1", "play"), 1) << "the stage track loops";
  Form().BGMSet(false);
  const auto boss = PlayThrough(Form().BGM2);
  EXPECT_EQ(Count(boss, Kind::Music, "BGM2", "play"), 1) << "the boss track loops";
}

TEST_F(MusicTest, ATrackThatEndsOnTheTitleStaysSilent) {
  Start(1);
  EndGameWithEsc();
  Form().BGM1.Play();  // left playing by nothing in the game; it must not loop
  const auto events = PlayThrough(Form().BGM1);
  EXPECT_EQ(Count(events, Kind::Music, "BGM1", "play"), 0);
}

TEST_F(MusicTest, MusicPlaysOnWhileTheGameIsPaused) {
  Start(1);
  Hold(kPauseButton);
  Tick();  // the pause takes effect
  ASSERT_FALSE(Form().DXTimer.Enabled());
  const auto events = PlayThrough(Form().BGM1);
  EXPECT_EQ(Count(events, Kind::Notify, "BGM1"), 1);
  EXPECT_TRUE(Form().BGM1.IsPlaying());
}

}  // namespace
}  // namespace zephyrion
