// Every game kept: a game played leaves a replay of its own that plays back with its
// checksums, and a row of the score table that names it; the folder keeps the last 30
// games and every game in the table.
#include "app/kept_games.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/replay.hpp"
#include "platform/storage.hpp"
#include "tests/support/game_fixture.hpp"

namespace zephyrion {
namespace {

namespace fs = std::filesystem;

// Plays short games with KeptGames attached to the form and checks what they leave on disk: a
// replay in the folder and a row in the score table that names it. The fixture keeps its storage
// in a temporary folder of its own and removes it afterwards. KeptGames has to be built before a
// game starts, as it records the game while it is played. The last test works on the table
// functions alone, without files.
class KeptGamesTest : public testing::GameTest {
 protected:
  KeptGamesTest()
      : home_(fs::temp_directory_path() / ("kept-" + std::to_string(::getpid()))),
        storage_(home_ / "data", home_ / "config"),
        shelf_(storage_.ReplaysFolder()) {}
  ~KeptGamesTest() override { fs::remove_all(home_); }

  // A game from the stage-select key, played for a while, then left with Esc.
  void PlayAGame(int stageKey, int ticks) {
    Start(stageKey);
    Hold(kFireButton, ticks);
    Hold(kQuitButton, 2);
    Tick(2);
    ASSERT_FALSE(State().Playing);
  }

  // The order of these three matters: members are built as declared, the storage needs the
  // folder's path, and the shelf needs the storage.
  fs::path home_;
  XdgStorage storage_;
  ReplayShelf shelf_;
};

TEST_F(KeptGamesTest, AGameLeavesAReplayThatPlaysBackAndARowThatNamesIt) {
  KeptGames kept(Form(), shelf_, storage_, 1);
  kept.FocusChanged(true);  // the window was shown before the game was watched
  PlayAGame(2, 600);
  const std::vector<ShelvedReplay> files = shelf_.List();
  ASSERT_EQ(files.size(), 1u);
  Replay replay = ReadReplay(shelf_.PathOf(files[0].name));
  std::optional<GameSummary> game;
  // Walks the records to the end and keeps the last summary found; with none, the assertion below
  // fails.
  for (ReplayRecords r(replay.records); !r.AtEnd(); r.Advance()) {
    if (r.Current().kind == ReplayEvent::Kind::GameEnded) game = r.Current().game;
  }
  ASSERT_TRUE(game) << "the file ends with the game's summary";
  EXPECT_EQ(game->stage, 3);
  EXPECT_EQ(game->ending, GameSummary::Ending::Over);
  EXPECT_FALSE(game->practice);
  EXPECT_GT(game->firstTick, 1) << "the title's first ticks come before it";

  // A fresh simulation with the recorded seed replays the game. The seed is read here, before the
  // replay is moved into the playback.
  Simulation watch({.dataDir = testing::DataDir(), .seed = replay.seed});
  ReplayPlayback playback(watch.Form(), std::move(replay));
  watch.PlayBack(playback);
  EXPECT_EQ(playback.Problem(), "");
  EXPECT_TRUE(playback.Finished());

  const std::vector<ScoreEntry> table = StoredScores(&storage_).Read();
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].replay, files[0].name);
  EXPECT_EQ(table[0].score, game->score);
  EXPECT_EQ(table[0].reached, "stage3");
}

TEST_F(KeptGamesTest, TheFolderKeepsTheLastThirtyGamesAndEveryGameInTheTable) {
  shelf_.Prepare();
  // Forty older games, the best ones in the table.
  std::vector<ScoreEntry> table;
  // The two-digit seconds make the names sort by age, from 00 as the oldest to 39 as the newest.
  // The three oldest go into the table, so only their rows can save them from being cleared away.
  for (int i = 0; i < 40; ++i) {
    const std::string name =
        "2026-01-01_00-00-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".zreplay";
    std::ofstream(shelf_.PathOf(name)) << "ZREPLAY";
    if (i < 3)
      table.push_back({.score = 900000 - i,
                       .date = "2026-01-01 00:00",
                       .reached = "stage7",
                       .shipsLost = 0,
                       .replay = name});
  }
  std::ofstream(storage_.ReplaysFolder() / "notes.txt") << "the player's own";
  storage_.Write(StoredItem::Scores, FormatScores(table));
  KeptGames kept(Form(), shelf_, storage_, 1);
  PlayAGame(1, 60);
  const std::vector<ShelvedReplay> files = shelf_.List();
  const std::vector<ScoreEntry> now = StoredScores(&storage_).Read();
  ASSERT_EQ(now.size(), 4u) << "the new game entered the table too";
  // The table holds 3 old games and the new one. Of the 37 others, 03 to 39, the newest 30 stay,
  // which are 10 to 39; that makes 34 files.
  EXPECT_EQ(files.size(), kKeptGames + now.size()) << "the last 30 games besides the table's";
  EXPECT_FALSE(files.front().name.starts_with("2026")) << "the new game is the newest";
  for (const ScoreEntry& e : now)
    EXPECT_TRUE(fs::exists(shelf_.PathOf(e.replay))) << e.replay;
  EXPECT_FALSE(fs::exists(shelf_.PathOf("2026-01-01_00-00-03.zreplay"))) << "the oldest left";
  EXPECT_TRUE(fs::exists(shelf_.PathOf("2026-01-01_00-00-39.zreplay")));
  EXPECT_TRUE(fs::exists(storage_.ReplaysFolder() / "notes.txt")) << "not the game's own";
}

TEST(ScoreTable, TheTenBestStayBestFirstAndTheEleventhLeaves) {
  std::vector<ScoreEntry> table;
  for (int32_t score : {500, 900, 100, 700, 300, 800, 200, 600, 400, 1000}) {
    // The flag starts as the opposite of what is expected, so the check passes only if WithEntry
    // sets it.
    bool entered = false;
    table = WithEntry(table, {.score = score, .date = "d", .reached = "stage1", .replay = "r"},
                      entered);
    EXPECT_TRUE(entered);
  }
  bool entered = true;
  table = WithEntry(table, {.score = 50, .date = "d", .reached = "stage1", .replay = "r"}, entered);
  EXPECT_FALSE(entered) << "below the ten best";
  // 650 ranks above the lowest score, so 100 drops out and 200 becomes the last.
  table =
      WithEntry(table, {.score = 650, .date = "d", .reached = "stage1", .replay = "new"}, entered);
  EXPECT_TRUE(entered);
  ASSERT_EQ(table.size(), kScoreTableSize);
  EXPECT_EQ(table.front().score, 1000);
  EXPECT_EQ(table.back().score, 200) << "the hundred left";
  // The table must come back unchanged despite the bad lines after it. Two problems are reported,
  // for the word and for the row cut short; the blank line between them is passed over.
  const ParsedScores read = ParseScores(FormatScores(table) + "garbage\n\n1\t2\n");
  EXPECT_EQ(read.entries, table);
  EXPECT_EQ(read.problems.size(), 2u);
}

}  // namespace
}  // namespace zephyrion
