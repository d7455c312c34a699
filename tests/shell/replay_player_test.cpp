// Watching a kept game: a seek to any tick gives the game that playing to it gives, every
// speed and a step keep to the recording's checksums, and the stages are found.
#include "app/replay_player.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/state_hash.hpp"
#include "tests/support/game_fixture.hpp"

namespace zephyrion {
namespace {

namespace fs = std::filesystem;

// Record leaves its recording in file_ and returns the checksums that a player opened on that file
// is held to. The process id in the name keeps test processes running side by side off each
// other's file.
class ReplayPlayerTest : public ::testing::Test {
 protected:
  ReplayPlayerTest() : file_(fs::temp_directory_path() / ("watch-" + std::to_string(::getpid()))) {}
  ~ReplayPlayerTest() override { fs::remove(file_); }

  // A game from F1 that plays into the second stage's boss and beyond, fire held, with
  // the checksum of the game after every tick.
  std::vector<uint64_t> Record() {
    Simulation sim({.dataDir = testing::DataDir(), .seed = 4});
    ReplayRecorder recorder(sim.Form(), file_, 4);
    std::vector<uint64_t> hashes;
    SlotInput input;
    // F1 is down in slot 2 alone. From slot 11 fire is down in even slots only, so it is pressed
    // anew each time, and the direction is left up to slot 199, right from 200 to 399, then left
    // again.
    for (int slot = 1; slot <= 3000; ++slot) {
      input.held = {};
      if (slot == 2) input.held.Set(FunctionKeyButton(1));
      if (slot > 10) input.held.Set(kFireButton, slot % 2 == 0);
      if (slot > 10) input.held.Set(slot % 400 < 200 ? InputState::Left : InputState::Right);
      // Only a slot that ran a tick adds a checksum, which keeps the checksum after tick n at
      // hashes[n - 1].
      if (sim.Step(input)) hashes.push_back(GameStateHash(sim.Form()));
    }
    recorder.Finish();
    return hashes;
  }

  fs::path file_;
  HeadlessHost window_;
  FormOptions shown_ = Shown();
  static FormOptions Shown() {
    FormOptions shown;
    shown.dataDir = testing::DataDir();
    return shown;
  }
};

TEST_F(ReplayPlayerTest, ASeekGivesTheGameThatPlayingToTheTickGives) {
  const std::vector<uint64_t> hashes = Record();
  ReplayPlayer player(ReadReplay(file_), shown_, window_);
  EXPECT_EQ(player.Ticks(), static_cast<int64_t>(hashes.size()));
  EXPECT_EQ(player.Problem(), "");
  // The order seeks back as well as forward, from 2000 to 37 and at last from 2999 to 1. The 3000
  // slots must give at least 2999 ticks for this.
  for (int64_t tick : {2000, 37, 1499, 2999, 1}) {
    player.SeekTo(tick);
    ASSERT_EQ(player.Tick(), tick);
    EXPECT_EQ(GameStateHash(player.Form()), hashes[static_cast<size_t>(tick - 1)]) << tick;
  }
}

TEST_F(ReplayPlayerTest, EverySpeedAndAStepKeepToTheRecording) {
  const std::vector<uint64_t> hashes = Record();
  ReplayPlayer player(ReadReplay(file_), shown_, window_);
  player.SeekTo(100);
  for (double speed : {0.25, 0.5, 1.0, 2.0, 4.0, 8.0}) {
    const int64_t from = player.Tick();
    for (int frame = 0; frame < 60; ++frame)
      player.Advance(16, speed);  // a second of the window at 60 frames
    // Sixty frames of 16 ms are 960 ms, about 58 ticks at 1x; at 4x that is 232, give or take 9.
    // Each speed goes on from where the last one stopped, about 914 ticks in all, so the recording
    // does not run out.
    EXPECT_NEAR(player.Tick() - from, 58 * speed, 2 * speed + 1) << speed << "x";
    EXPECT_EQ(GameStateHash(player.Form()), hashes[static_cast<size_t>(player.Tick() - 1)]);
  }
  const int64_t before = player.Tick();
  EXPECT_TRUE(player.Step());
  EXPECT_EQ(player.Tick(), before + 1);
  // Ticks count from 1 and the index from 0, so hashes[before] belongs to tick before + 1.
  EXPECT_EQ(GameStateHash(player.Form()), hashes[static_cast<size_t>(before)]);
  EXPECT_EQ(player.Problem(), "");
}

TEST_F(ReplayPlayerTest, TheStagesOfTheGameAreMarked) {
  Record();
  ReplayPlayer player(ReadReplay(file_), shown_, window_);
  ASSERT_GE(player.StageStarts().size(), 2u) << "the second stage and the third after its boss";
  // In a game from F1 the list begins with stage 2; stage 1 has no entry before it.
  EXPECT_EQ(player.StageStarts()[0].stage, 2);
  EXPECT_EQ(player.StageStarts()[1].stage, 3);
  EXPECT_EQ(player.StartOfStage(3), player.StageStarts()[1].tick);
  EXPECT_FALSE(player.StartOfStage(7));
}

TEST_F(ReplayPlayerTest, APracticeGameBeginsAtItsBossesStage) {
  {
    Simulation sim({.dataDir = testing::DataDir(), .seed = 4});
    ReplayRecorder recorder(sim.Form(), file_, 4);
    sim.Step({});
    sim.Form().StartPractice({.target = static_cast<PracticeTarget>(3)});
    for (int slot = 0; slot < 120; ++slot)
      sim.Step({});
    recorder.Finish();
  }
  ReplayPlayer player(ReadReplay(file_), shown_, window_);
  ASSERT_FALSE(player.StageStarts().empty());
  EXPECT_EQ(player.StageStarts()[0].stage, 3) << "the third boss's stage";
  EXPECT_TRUE(player.StartOfStage(3));
}

}  // namespace
}  // namespace zephyrion
