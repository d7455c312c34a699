// What lasts between runs: the XDG folders, the high score file and its failures.
#include "platform/storage.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/stored_high_score.hpp"
#include "tests/support/memory_storage.hpp"

namespace zephyrion {
namespace {

namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  StorageTest() : home_(fs::temp_directory_path() / ("home-" + std::to_string(::getpid()))) {
    fs::create_directories(home_);
  }
  ~StorageTest() override { fs::remove_all(home_); }
  fs::path home_;
};

TEST_F(StorageTest, TheFoldersComeFromTheXdgVariablesOrTheHomeFolder) {
  struct Case {
    const char *data, *config;
    std::string highScore, settings;
  };
  const std::string home = home_.string();
  const Case cases[] = {
      {nullptr, nullptr, home + "/.local/share/zephyrion/highscore",
       home + "/.config/zephyrion/settings.ini"},
      {"/srv/data", "/srv/config", "/srv/data/zephyrion/highscore",
       "/srv/config/zephyrion/settings.ini"},
      {"relative/data", "", home + "/.local/share/zephyrion/highscore",
       home + "/.config/zephyrion/settings.ini"},
  };
  setenv("HOME", home.c_str(), 1);
  for (const Case& c : cases) {
    c.data ? setenv("XDG_DATA_HOME", c.data, 1) : unsetenv("XDG_DATA_HOME");
    c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
    const auto storage = XdgStorage::FromEnvironment();
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->Describe(StoredItem::HighScore), c.highScore);
    EXPECT_EQ(storage->Describe(StoredItem::Settings), c.settings);
  }
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  EXPECT_FALSE(XdgStorage::FromEnvironment()) << "no home folder, nowhere to keep anything";
}

TEST_F(StorageTest, AWriteCreatesAPrivateFolderAndReplacesTheFileWhole) {
  XdgStorage storage(home_ / "data" / "zephyrion", home_ / "config" / "zephyrion");
  EXPECT_FALSE(storage.Read(StoredItem::HighScore)) << "nothing stored yet";
  storage.Write(StoredItem::HighScore, "100\n");
  storage.Write(StoredItem::HighScore, "2500\n");
  EXPECT_EQ(storage.Read(StoredItem::HighScore), "2500\n");
  EXPECT_EQ(fs::status(home_ / "data" / "zephyrion").permissions() & fs::perms::all,
            fs::perms::owner_all);
  EXPECT_EQ(std::distance(fs::directory_iterator(home_ / "data" / "zephyrion"), {}), 1)
      << "no temporary file is left behind";
}

TEST(HighScoreFile, OnlyAWholeNumberWithItsLineBreakIsAScore) {
  struct Case {
    const char* text;
    std::optional<int32_t> score;
    const char* problem;
  };
  for (const Case& c :
       {Case{"12345\n", 12345, ""}, Case{"0\n", 0, ""}, Case{"2147483647\n", 2147483647, ""},
        Case{"", {}, "it is empty"}, Case{"1234", {}, "it is cut short"},
        Case{"\n", {}, "it holds no score"}, Case{"-5\n", {}, "it holds no score"},
        Case{"2147483648\n", {}, "it holds no score"}, Case{"12 34\n", {}, "it holds no score"},
        Case{"\x89PNG\r\n", {}, "it holds no score"}}) {
    const ParsedHighScore parsed = ParseHighScore(c.text);
    EXPECT_EQ(parsed.score, c.score) << c.text;
    EXPECT_EQ(parsed.problem, c.problem) << c.text;
  }
  EXPECT_EQ(ParseHighScore(FormatHighScore(9999999)).score, 9999999);
}

TEST(HighScoreFile, ABadFileCountsAsNoScoreWithOneLineOnStderr) {
  testing::MemoryStorage storage;
  storage.items[StoredItem::HighScore] = "garbage";
  StoredHighScore stored(&storage);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(stored.Read(), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "zephyrion: ignoring the high score in memory: it is cut short\n");
}

TEST(HighScoreFile, AScoreIsKeptOnlyWhenItBeatsTheStoredOne) {
  testing::MemoryStorage storage;
  StoredHighScore stored(&storage);
  stored.Offer(500);
  EXPECT_EQ(storage.items[StoredItem::HighScore], "500\n");
  storage.items[StoredItem::HighScore] = "900\n";  // another copy of the game saved meanwhile
  stored.Offer(700);
  EXPECT_EQ(storage.items[StoredItem::HighScore], "900\n");
  stored.Offer(901);
  EXPECT_EQ(storage.items[StoredItem::HighScore], "901\n");
  EXPECT_EQ(storage.writes, 2);
}

TEST_F(StorageTest, AFolderThatCannotBeMadeIsReportedOnceAndPlayGoesOn) {
  std::ofstream(home_ / "share") << "a file where the folder should be";
  XdgStorage storage(home_ / "share" / "zephyrion", home_ / "config");
  StoredHighScore stored(&storage);
  ::testing::internal::CaptureStderr();
  stored.Offer(100);
  stored.Offer(200);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the high score cannot be saved (cannot create " + home_.string()),
            std::string::npos)
      << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}

TEST(HighScoreFile, AFailedWriteIsReportedOnceAndPlayGoesOn) {
  testing::MemoryStorage storage;
  storage.failWrites = true;
  StoredHighScore stored(&storage);
  ::testing::internal::CaptureStderr();
  stored.Offer(100);
  stored.Offer(200);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "zephyrion: the high score cannot be saved (the disk is full); the game goes on\n");
}

}  // namespace
}  // namespace zephyrion
