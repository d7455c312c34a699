// Replays: a recorded run plays back to exactly the same game, checked by the checksums
// every 600 ticks, and a playback that differs is reported.
#include "app/replay.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include "app/state_hash.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/memory_storage.hpp"

namespace zephyrion {
namespace {

// Every record of a replay, decoded.
std::vector<ReplayEvent> Records(const Replay& replay) {
  std::vector<ReplayEvent> records;
  for (ReplayRecords r(replay.records); !r.AtEnd(); r.Advance())
    records.push_back(r.Current());
  return records;
}

class ReplayTest : public ::testing::Test {
 protected:
  ReplayTest()
      : file_(std::filesystem::temp_directory_path() /
              ("run-" + std::to_string(::getpid()) + ".replay")) {}
  ~ReplayTest() override { std::filesystem::remove(file_); }

  // A game played by random input with a pause that a click ends, one that Tab pressed
  // again ends, a focus loss and varying lags; returns the checksum after each tick.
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
      if (slot == 700 || slot == 750) input.held.Set(kPauseButton);  // held for four slots
      if (slot == 704) input.held.Set(kPauseButton, false);
      input.lag = 10 + static_cast<int32_t>(random() % 20);
      if (sim.Step(input)) hashes.push_back(GameStateHash(sim.Form()));
    }
    return hashes;
  }

  std::filesystem::path file_;
};

TEST_F(ReplayTest, APlaybackFollowsItsRecordingTickByTick) {
  const std::vector<uint64_t> recorded = Record(1500);
  ASSERT_GT(recorded.size(), 1350u) << "the pauses ended with the click and with Tab";
  Simulation sim({.dataDir = testing::DataDir(), .seed = 1});
  Replay replay = ReadReplay(file_);
  const std::vector<ReplayEvent> events = Records(replay);
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const ReplayEvent& e) { return e.kind == ReplayEvent::Kind::Resume; }),
            1);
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

// Holds `state` in the tick record at `offset` as well: its input states are the 8 bytes
// after the kind and the lag.
void AlsoHold(std::vector<uint8_t>& records, size_t offset, InputState state) {
  const int bit = static_cast<int>(state);
  records[offset + 3 + bit / 8] |= static_cast<uint8_t>(1 << (bit % 8));
}

TEST_F(ReplayTest, APlaybackThatDiffersIsReportedAtTheNextChecksum) {
  Record(700);
  Replay replay = ReadReplay(file_);
  int ticks = 0;
  for (ReplayRecords r(replay.records); !r.AtEnd(); r.Advance()) {
    if (r.Current().kind == ReplayEvent::Kind::Tick && ++ticks == 100) {
      AlsoHold(replay.records, r.Offset(), kQuitButton);  // Esc in one tick of the game: it ends
      break;
    }
  }
  Simulation sim({.dataDir = testing::DataDir(), .seed = 42});
  ReplayPlayback playback(sim.Form(), std::move(replay));
  sim.PlayBack(playback);
  EXPECT_NE(playback.Problem().find("differs from the recording by tick 600"), std::string::npos)
      << playback.Problem();
  EXPECT_EQ(playback.TicksPlayed(), 600);
}

// A file of the first format version holds checksums of the sprites' class names, which
// this game's checksum no longer hashes: it plays to its end, its checksums passed over.
TEST_F(ReplayTest, TheChecksumsOfAFirstVersionFileArePassedOver) {
  Record(700);
  std::vector<uint8_t> bytes = ReadFileBytes(file_);
  const Replay recorded = ParseReplay(bytes);
  const size_t header = bytes.size() - recorded.records.size();
  for (ReplayRecords r(recorded.records); !r.AtEnd(); r.Advance()) {
    if (r.Current().kind == ReplayEvent::Kind::Checksum) bytes[header + r.Offset() + 5] ^= 1;
  }
  struct Case {
    uint8_t version;
    int64_t played;
    std::string problem;
  };
  for (const Case& c :
       {Case{2, 600, "differs from the recording by tick 600"}, Case{1, recorded.ticks, ""}}) {
    bytes[8] = c.version;
    Simulation sim({.dataDir = testing::DataDir(), .seed = 1});
    ReplayPlayback playback(sim.Form(), ParseReplay(bytes));
    sim.PlayBack(playback);
    EXPECT_EQ(playback.TicksPlayed(), c.played) << +c.version;
    if (c.problem.empty()) {
      EXPECT_EQ(playback.Problem(), "");
    } else {
      EXPECT_NE(playback.Problem().find(c.problem), std::string::npos) << playback.Problem();
    }
  }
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

// A recording of that many ticks with one input, after the focus came; `then` adds the
// records that follow.
Replay Recording(const std::filesystem::path& file, int ticks, InputStates held,
                 const std::function<void(ReplayWriter&)>& then) {
  {
    ReplayWriter writer(file, 5, "test");
    writer.Write({.kind = ReplayEvent::Kind::Focus, .focused = true});
    for (int i = 0; i < ticks; ++i)
      writer.Write({.kind = ReplayEvent::Kind::Tick, .lag = 17, .states = held});
    then(writer);
  }
  return ReadReplay(file);
}

// Only the recording moves a played-back game: when the game can take no more of the
// recorded ticks, the playback stops at once and says why, instead of waiting forever.
TEST_F(ReplayTest, APlaybackEndsWhenTheGameCannotTakeTheRecordedTicks) {
  const auto tick = [](ReplayWriter& w) { w.Write({.kind = ReplayEvent::Kind::Tick, .lag = 17}); };
  InputStates tab, esc;
  tab.Set(kPauseButton);
  esc.Set(kQuitButton);
  struct Case {
    const char* what;
    InputStates held;
    std::function<void(ReplayWriter&)> then;
    int64_t played;
    std::string problem;
  };
  const Case cases[] = {
      {"the focus lost",
       {},
       [&](ReplayWriter& w) {
         w.Write({.kind = ReplayEvent::Kind::Focus, .focused = false});
         tick(w);
       },
       3,
       "cannot go on after tick 3: the window has lost the focus, with 1 tick of the recording "
       "left"},
      {"Tab held with no click to come", tab, tick, 2,
       "cannot go on after tick 2: the game is paused, with 2 ticks of the recording left"},
      {"Esc on the title", esc,
       [&](ReplayWriter& w) {
         for (int i = 0; i < 5; ++i)
           tick(w);
       },
       1, "cannot go on after tick 1: the game has closed, with 7 ticks of the recording left"},
  };
  for (const Case& c : cases) {
    Simulation sim({.dataDir = testing::DataDir(), .seed = 1});
    ReplayPlayback playback(sim.Form(), Recording(file_, 3, c.held, c.then));
    sim.PlayBack(playback);
    EXPECT_EQ(playback.TicksPlayed(), c.played) << c.what;
    EXPECT_NE(playback.Problem().find(c.problem), std::string::npos)
        << c.what << ": " << playback.Problem();
    EXPECT_LE(sim.Slots(), c.played + 1) << c.what;
  }
}

// A crash or a kill loses at most the last second of play: the recording reaches the file
// before a second's lag has passed, checksum or not.
TEST_F(ReplayTest, TheRecordingIsOnDiskAfterEachSecondOfPlay) {
  Simulation sim({.dataDir = testing::DataDir(), .seed = 3});
  ReplayRecorder recorder(sim.Form(), file_, 3);
  const auto ticksOnDisk = [&] {
    const std::vector<ReplayEvent> onDisk = Records(ReadReplay(file_));
    return std::count_if(onDisk.begin(), onDisk.end(),
                         [](const ReplayEvent& e) { return e.kind == ReplayEvent::Kind::Tick; });
  };
  sim.Run(59, {.lag = 17});  // 1003 ms
  EXPECT_EQ(ticksOnDisk(), 59);
  sim.Run(58, {.lag = 17});
  EXPECT_EQ(ticksOnDisk(), 59);
  sim.Run(1, {.lag = 17});
  EXPECT_EQ(ticksOnDisk(), 118);
  sim.Run(5, {.lag = 250});
  EXPECT_EQ(ticksOnDisk(), 122);
  EXPECT_EQ(recorder.Finish(), "");
  EXPECT_EQ(ticksOnDisk(), 123);
}

TEST(ReplayFile, MalformedFilesAreRejectedWithTheirOffset) {
  const std::vector<uint8_t> good = {'Z', 'R', 'E', 'P', 'L', 'A', 'Y', 0,   2,   0,   0, 0,   9,
                                     0,   0,   0,   1,   0,   0,   0,   'x', 'C', 'F', 1, 'T', 17,
                                     0,   16,  0,   0,   0,   0,   0,   0,   0,   0,   0, 'H', 1,
                                     0,   0,   0,   7,   0,   0,   0,   0,   0,   0,   0};
  const Replay replay = ParseReplay(good);
  EXPECT_EQ(replay.seed, 9u);
  EXPECT_EQ(replay.build, "x");
  EXPECT_EQ(replay.ticks, 1);
  const std::vector<ReplayEvent> records = Records(replay);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_TRUE(records[2].states.Has(kFireButton));
  EXPECT_EQ(records[3].hash, 7u);
  for (size_t cut = 0; cut < good.size(); ++cut) {
    if (cut == 21 || cut == 22 || cut == 24 || cut == 37) continue;  // ends between two records
    EXPECT_THROW(ParseReplay({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)}),
                 ReplayError)
        << cut;
  }
  struct Case {
    size_t at;
    uint8_t value;
    const char* error;
  };
  for (const Case& c :
       {Case{0, 'Q', "offset 8: not a replay"},
        Case{8, 3, "offset 12: a replay of another format version"},
        Case{8, 0, "offset 12: a replay of another format version"},
        Case{21, 'X', "offset 22: an unknown record"},
        Case{23, 2, "offset 24: a focus record is neither on nor off"},
        Case{25, 0, "offset 37: a tick lasts at least 1 ms"},
        Case{31, 0x10, "offset 37: a tick holds input states that do not exist"},
        Case{35, 101, "offset 37: a joystick position beyond 100"},
        Case{38, 2, "offset 37: a checksum record counts 2 ticks, but 1 came before it"},
        Case{24, 'H', "offset 24: a checksum record before the first tick"}}) {
    std::vector<uint8_t> bad = good;
    bad[c.at] = c.value;
    try {
      ParseReplay(bad);
      ADD_FAILURE() << c.error;
    } catch (const ReplayError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }
  std::vector<uint8_t> lateHighScore = good;
  lateHighScore.insert(lateHighScore.end(), {'S', 1, 0, 0, 0});
  EXPECT_THROW(ParseReplay(lateHighScore), ReplayError) << "a high score after a tick";
  std::vector<uint8_t> highScore = good;
  highScore.insert(highScore.begin() + 21, {'S', 0x39, 0x30, 0, 0});
  EXPECT_EQ(Records(ParseReplay(highScore)).front().highScore, 12345);
  // No run begins with a negative best score: played back, it would raise a HIGHSCORE! box
  // that the recording never had.
  std::vector<uint8_t> negative = good;
  negative.insert(negative.begin() + 21, {'S', 0xff, 0xff, 0xff, 0xff});
  EXPECT_THROW(
      {
        try {
          ParseReplay(negative);
        } catch (const ReplayError& e) {
          EXPECT_NE(std::string(e.what()).find("offset 26: a high score record holds a negative"),
                    std::string::npos)
              << e.what();
          throw;
        }
      },
      ReplayError);
}

}  // namespace
}  // namespace zephyrion
