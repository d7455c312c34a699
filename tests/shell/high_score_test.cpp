// The high score kept between runs: read at start, shown on the title, written when a
// game beats it, and left alone otherwise.
#include <gtest/gtest.h>

#include "tests/shell/events.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/memory_storage.hpp"

namespace zephyrion {
namespace {

using testing::Count;
using testing::HasText;
using Kind = HostEvent::Kind;

// Plays one game on the form from F1 to Esc, ending with the score given; returns what
// the host recorded from the end of the game on.
std::vector<HostEvent> PlayTo(Simulation& sim, int32_t score) {
  sim.Run(1);
  InputStates f1;
  f1.Set(Button(21));
  sim.Run(1, {.held = f1});
  sim.Form().State.Score = score;
  InputStates esc;
  esc.Set(Button(3));
  sim.Run(2, {.held = esc});
  sim.Host().TakeEvents();
  sim.Run(2);
  return sim.Host().TakeEvents();
}

TEST(HighScore, TheBestScoreOfEveryRunIsShownAndKept) {
  testing::MemoryStorage stored;
  stored.items[StoredItem::HighScore] = "5000\n";
  {
    Simulation run({.dataDir = testing::DataDir(), .storage = &stored});
    run.Run(1);
    EXPECT_TRUE(HasText(run.Host().TakeEvents(), "HighScore: 5000", 270, 0));
    auto events = PlayTo(run, 3000);
    EXPECT_EQ(Count(events, Kind::Message), 0) << "3000 does not beat 5000";
    EXPECT_EQ(stored.writes, 0);
    events = PlayTo(run, 7000);
    EXPECT_EQ(Count(events, Kind::Message, "HIGHSCORE!"), 1);
    EXPECT_EQ(stored.items[StoredItem::HighScore], "7000\n");
  }
  Simulation nextRun({.dataDir = testing::DataDir(), .storage = &stored});
  nextRun.Run(1);
  EXPECT_TRUE(HasText(nextRun.Host().TakeEvents(), "HighScore: 7000", 270, 0));
}

TEST(HighScore, ABadOrUnwritableFileNeverStopsTheGame) {
  testing::MemoryStorage stored;
  stored.items[StoredItem::HighScore] = "12";
  stored.failWrites = true;
  ::testing::internal::CaptureStderr();
  Simulation run({.dataDir = testing::DataDir(), .storage = &stored});
  run.Run(1);
  EXPECT_TRUE(HasText(run.Host().TakeEvents(), "HighScore: 0", 270, 0));
  EXPECT_EQ(Count(PlayTo(run, 100), Kind::Message, "HIGHSCORE!"), 1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("ignoring the high score in memory: it is cut short"), std::string::npos);
  EXPECT_NE(said.find("the high score cannot be saved"), std::string::npos);
  EXPECT_EQ(run.Form().HighScore, 100) << "the run keeps its own best";
}

}  // namespace
}  // namespace zephyrion
