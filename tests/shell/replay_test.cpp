// Replays: a recorded run plays back to exactly the same game, checked by the checksums
// every 600 ticks, and a playback that differs is reported.
#include "app/replay.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/state_hash.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/memory_storage.hpp"

namespace zephyrion {
namespace {

class ReplayTest : public ::testing::Test {
 protected:
  ReplayTest()
      : file_(std::filesystem::temp_directory_path() /
              ("run-" + std::to_string(::getpid()) + ".replay")) {}
  ~ReplayTest() override { std::filesystem::remove(file_); }

  // A game played by random input with a pause, a focus loss and varying lags; returns
  // the checksum after each tick.
  std::vector<uint64_t> Record(int slots) {
    // (Each slot's input stays until changed; input that holds Tab when a pause ends
    // pauses the game again.)
    Simulation sim({.dataDir = testing::DataDir(), .seed = 42});
    ReplayRecorder recorder(sim.Form(), file_, 42);
    recorder.FocusChanged(true);
    std::mt19937 random(7);
    std::vector<uint64_t> hashes;
    SlotInput input;
    for (int slot = 1; slot <= slots; ++slot) {
      if (slot % 7 == 0) input.held = InputStates::FromBits(random() & 0x3F);  // moves, fire, bomb
      if (slot == 3) input.held = InputStates::FromBits(1 << 4);
      if (slot == 5) input.held = {};
      if (slot == 400) input.held.Set(kPauseButton);  // pause for one slot's input
      if (slot == 401) input.held.Set(kPauseButton, false);
      if (slot == 450) sim.Host().Click();
      if (slot == 500) sim.Host().SetFocus(false);
      if (slot == 520) sim.Host().SetFocus(true);
      input.lag = 10 + static_cast<int32_t>(random() % 20);
      if (sim.Step(input)) hashes.push_back(GameStateHash(sim.Form()));
    }
    return hashes;
  }

  std::filesystem::path file_;
};

TEST_F(ReplayTest, APlaybackFollowsItsRecordingTickByTick) {
  const std::vector<uint64_t> recorded = Record(1500);
  ASSERT_GT(recorded.size(), 1400u) << "the pause ended with the click";
  Simulation sim({.dataDir = testing::DataDir(), .seed = 1});
  Replay replay = ReadReplay(file_);
  EXPECT_EQ(replay.seed, 42u);
  ReplayPlayback playback(sim.Form(), std::move(replay));
  std::vector<uint64_t> played;
  while (const auto lag = playback.BeforeTick()) {
    ASSERT_TRUE(sim.Host().RunFrameSlot(*lag));
    ASSERT_TRUE(playback.AfterFrame()) << playback.Problem();
    played.push_back(GameStateHash(sim.Form()));
    if (played.size() <= recorded.size() && played.back() != recorded[played.size() - 1]) {
      FAIL() << "tick " << played.size() << " differs";
    }
  }
  EXPECT_EQ(played, recorded);
  EXPECT_TRUE(playback.Finished());
}

TEST_F(ReplayTest, APlaybackThatDiffersIsReportedAtTheNextChecksum) {
  Record(700);
  Replay replay = ReadReplay(file_);
  int ticks = 0;
  for (ReplayEvent& e : replay.events) {
    if (e.kind == ReplayEvent::Kind::Tick && ++ticks == 100) {
      e.states.Set(kQuitButton);  // Esc in one tick of the game: it ends
      break;
    }
  }
  Simulation sim({.dataDir = testing::DataDir(), .seed = 42});
  ReplayPlayback playback(sim.Form(), std::move(replay));
  while (const auto lag = playback.BeforeTick()) {
    sim.Host().RunFrameSlot(*lag);
    if (!playback.AfterFrame()) break;
  }
  EXPECT_NE(playback.Problem().find("differs from the recording by tick 600"), std::string::npos)
      << playback.Problem();
  EXPECT_EQ(playback.TicksPlayed(), 600);
}

// The best score of earlier runs is part of the game (the title shows it, "HIGHSCORE!"
// waits for a better one): a recording keeps it, and a playback starts from it whatever
// the playing machine has stored.
TEST_F(ReplayTest, APlaybackBeginsWithTheHighScoreItsRecordingBeganWith) {
  testing::MemoryStorage stored;
  stored.items[StoredItem::HighScore] = "5000\n";
  {
    Simulation sim({.dataDir = testing::DataDir(), .seed = 42, .storage = &stored});
    ReplayRecorder recorder(sim.Form(), file_, 42);
    sim.Run(650);
  }
  Simulation sim({.dataDir = testing::DataDir(), .seed = 1});
  sim.Form().HighScore = 77;
  ReplayPlayback playback(sim.Form(), ReadReplay(file_));
  while (const auto lag = playback.BeforeTick()) {
    sim.Host().RunFrameSlot(*lag);
    ASSERT_TRUE(playback.AfterFrame()) << playback.Problem();
  }
  EXPECT_EQ(playback.TicksPlayed(), 650);
  EXPECT_EQ(sim.Form().HighScore, 5000);
}

TEST(ReplayFile, MalformedFilesAreRejected) {
  const std::vector<uint8_t> good = {'Z', 'R', 'E', 'P', 'L', 'A', 'Y', 0,   1,   0,   0, 0,   9,
                                     0,   0,   0,   1,   0,   0,   0,   'x', 'C', 'F', 1, 'T', 17,
                                     0,   16,  0,   0,   0,   0,   0,   0,   0,   0,   0};
  const Replay replay = ParseReplay(good);
  EXPECT_EQ(replay.seed, 9u);
  EXPECT_EQ(replay.build, "x");
  ASSERT_EQ(replay.events.size(), 3u);
  EXPECT_TRUE(replay.events[2].states.Has(kFireButton));
  for (size_t cut = 0; cut < good.size(); ++cut) {
    if (cut == 21 || cut == 22 || cut == 24) continue;  // ends between two records
    EXPECT_THROW(ParseReplay(std::span(good.data(), cut)), ReplayError) << cut;
  }
  struct Case {
    size_t at;
    uint8_t value;
  };
  for (const Case& c : {Case{0, 'Q'}, Case{8, 2}, Case{21, 'X'}, Case{23, 2}, Case{25, 0},
                        Case{31, 0x10}, Case{35, 101}}) {
    std::vector<uint8_t> bad = good;
    bad[c.at] = c.value;
    EXPECT_THROW(ParseReplay(bad), ReplayError) << c.at;
  }
  std::vector<uint8_t> lateHighScore = good;
  lateHighScore.insert(lateHighScore.end(), {'S', 1, 0, 0, 0});
  EXPECT_THROW(ParseReplay(lateHighScore), ReplayError) << "a high score after a tick";
  std::vector<uint8_t> highScore = good;
  highScore.insert(highScore.begin() + 21, {'S', 0x39, 0x30, 0, 0});
  EXPECT_EQ(ParseReplay(highScore).events.front().highScore, 12345);
}

}  // namespace
}  // namespace zephyrion
