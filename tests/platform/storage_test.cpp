// What lasts between runs: the XDG folders, the high score file and its failures.
#include "platform/storage.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/score_table.hpp"
#include "platform/stored_high_score.hpp"
#include "tests/support/memory_storage.hpp"

namespace zephyrion {
namespace {

namespace fs = std::filesystem;

// Gives each test a home folder of its own under the temporary folder and removes it with
// everything in it afterwards. The process id in its name keeps runs at the same time apart.
class StorageTest : public ::testing::Test {
 protected:
  StorageTest() : home_(fs::temp_directory_path() / ("home-" + std::to_string(::getpid()))) {
    fs::create_directories(home_);
  }
  ~StorageTest() override { fs::remove_all(home_); }

  // Reads through links and returns an empty string for a file that cannot be opened, so an empty
  // result does not prove that the file exists.
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path home_;
  // Built from home_, so it has to be declared after it. The two folders are not created here;
  // tests that put files there by hand create them first.
  XdgStorage storage_{home_ / "data", home_ / "config"};
};

TEST_F(StorageTest, TheFoldersComeFromTheXdgVariablesOrTheHomeFolder) {
  struct Case {
    const char *data, *config;
    std::string highScore, settings;
  };
  const std::string home = home_.string();
  // A null pointer means the variable is unset. In the last case a relative path and an empty
  // value are both passed over in favour of the home folder.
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
    // Each round sets or unsets both variables, so nothing is left over from the round before.
    c.data ? setenv("XDG_DATA_HOME", c.data, 1) : unsetenv("XDG_DATA_HOME");
    c.config ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
    const auto storage = XdgStorage::FromEnvironment();
    // An assertion, because the lines after it dereference the result.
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
  // Neither folder exists yet; the first write has to create the whole path.
  XdgStorage storage(home_ / "data" / "zephyrion", home_ / "config" / "zephyrion");
  EXPECT_FALSE(storage.Read(StoredItem::HighScore)) << "nothing stored yet";
  storage.Write(StoredItem::HighScore, "100\n");
  storage.Write(StoredItem::HighScore, "2500\n");
  EXPECT_EQ(storage.Read(StoredItem::HighScore), "2500\n");
  // The mask leaves only the read, write and execute bits, so special bits on the folder do not
  // matter. The owner has all three, group and others have none.
  EXPECT_EQ(fs::status(home_ / "data" / "zephyrion").permissions() & fs::perms::all,
            fs::perms::owner_all);
  // Counts the entries of the folder after two writes: the score file must be the only one.
  EXPECT_EQ(std::distance(fs::directory_iterator(home_ / "data" / "zephyrion"), {}), 1)
      << "no temporary file is left behind";
}

TEST(HighScoreFile, OnlyAWholeNumberWithItsLineBreakIsAScore) {
  struct Case {
    const char* text;
    std::optional<int32_t> score;
    const char* problem;
  };
  // A text without a final line break counts as cut short before its content is looked at, so
  // "5\r" fails that way while "5\r\n" is accepted. 2147483647 is the largest 32-bit score, and
  // one more is no score.
  for (const Case& c :
       {Case{"12345\n", 12345, ""}, Case{"0\n", 0, ""}, Case{"2147483647\n", 2147483647, ""},
        Case{"", {}, "it is empty"}, Case{"1234", {}, "it is cut short"},
        Case{"\n", {}, "it holds no score"}, Case{"-5\n", {}, "it holds no score"},
        Case{"2147483648\n", {}, "it holds no score"}, Case{"12 34\n", {}, "it holds no score"},
        Case{"5\r\n", 5, ""}, Case{"5\r", {}, "it is cut short"},
        Case{"\r\n", {}, "it holds no score"}, Case{"\x89PNG\r\n", {}, "it holds no score"}}) {
    const ParsedHighScore parsed = ParseHighScore(c.text);
    EXPECT_EQ(parsed.score, c.score) << c.text;
    EXPECT_EQ(parsed.problem, c.problem) << c.text;
  }
  // The formatted text must carry the line break itself, or reading it back would call it cut
  // short.
  EXPECT_EQ(ParseHighScore(FormatHighScore(9999999)).score, 9999999);
}

TEST(HighScoreFile, ABadFileCountsAsNoScoreWithOneLineOnStderr) {
  testing::MemoryStorage storage;
  // The text has no line break, so the complaint is that it is cut short, not that it holds no
  // score.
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
  // The stored score is read again at each offer: 700 beats the 500 this object saved, but not the
  // 900 that has replaced it since.
  stored.Offer(700);
  EXPECT_EQ(storage.items[StoredItem::HighScore], "900\n");
  stored.Offer(901);
  EXPECT_EQ(storage.items[StoredItem::HighScore], "901\n");
  // Only 500 and 901 were written; the refused offer did not touch the storage.
  EXPECT_EQ(storage.writes, 2);
}

TEST_F(StorageTest, AFolderThatCannotBeMadeIsReportedOnceAndPlayGoesOn) {
  // The temporary stream is closed at the end of the statement. A plain file now stands where a
  // folder is needed, so creating the folder below it must fail.
  std::ofstream(home_ / "share") << "a file where the folder should be";
  XdgStorage storage(home_ / "share" / "zephyrion", home_ / "config");
  StoredHighScore stored(&storage);
  ::testing::internal::CaptureStderr();
  stored.Offer(100);
  // Fails for the same reason, but must print nothing more.
  stored.Offer(200);
  const std::string said = ::testing::internal::GetCapturedStderr();
  // Only the start of the message is compared; the rest of it is left open.
  EXPECT_NE(said.find("the high score cannot be saved (cannot create " + home_.string()),
            std::string::npos)
      << said;
  // The first line break is also the last character, so exactly one line was printed.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
}

TEST(HighScoreFile, AFailedWriteIsReportedOnceAndPlayGoesOn) {
  testing::MemoryStorage storage;
  // Makes each write to the storage in memory fail with "the disk is full", the reason quoted in
  // the message below.
  storage.failWrites = true;
  StoredHighScore stored(&storage);
  ::testing::internal::CaptureStderr();
  stored.Offer(100);
  stored.Offer(200);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "zephyrion: the high score cannot be saved (the disk is full); the game goes on\n");
}

TEST_F(StorageTest, EachItemIsReadOnlyUpToItsSizeAndALargerFileNotAtAll) {
  fs::create_directories(home_ / "data");
  fs::create_directories(home_ / "config");
  for (StoredItem item :
       {StoredItem::HighScore, StoredItem::Settings, StoredItem::ControllerMappings}) {
    const fs::path path = storage_.Describe(item);
    // Creates the empty file first, since resize_file works only on one that exists.
    std::ofstream(path).close();
    // A file of exactly the greatest size is still read, and read whole.
    fs::resize_file(path, MaxStoredBytes(item));
    EXPECT_EQ(storage_.Read(item)->size(), MaxStoredBytes(item)) << path;
    // 250 MB of a sparse file: refused from its size, before a byte is read.
    fs::resize_file(path, 250'000'000);
    // Read has to throw here. If it returns, the line after it records the failure; a throw skips
    // that line and lands in the handler.
    try {
      storage_.Read(item);
      ADD_FAILURE() << path << " was read";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("it is 250000000 bytes long, more than the " +
                                           std::to_string(MaxStoredBytes(item))),
                std::string::npos)
          << e.what();
    }
  }
  // The loop takes its limits from the function itself, so the numbers are pinned here as well.
  EXPECT_EQ(MaxStoredBytes(StoredItem::HighScore), 4096u);
  EXPECT_EQ(MaxStoredBytes(StoredItem::Settings), 65536u);
  EXPECT_EQ(MaxStoredBytes(StoredItem::ControllerMappings), 2097152u);
}

TEST_F(StorageTest, TheHighScoreIsWrittenThroughALinkOnlyToAFileThatHoldsAScore) {
  fs::create_directories(home_ / "data");
  const fs::path link = storage_.Describe(StoredItem::HighScore);
  struct Case {
    const char* target;
    const char* after;
    const char* said;
  };
  // The link may lead to a score or to an empty file, and both are written. A file with any other
  // text must keep its content.
  for (const Case& c : {Case{"100\n", "270\n", ""}, Case{"", "270\n", ""},
                        Case{"my notes\n", "my notes\n",
                             " is a symbolic link to a file that holds no score, which is left "
                             "alone\n"}}) {
    std::ofstream(home_ / "elsewhere") << c.target;
    // Removes the link and not the file it leads to. In the first round there is none, which is no
    // error.
    fs::remove(link);
    fs::create_symlink(home_ / "elsewhere", link);
    StoredHighScore stored(&storage_);
    ::testing::internal::CaptureStderr();
    stored.Offer(270);
    stored.Offer(280);  // refused once, said once
    const std::string said = ::testing::internal::GetCapturedStderr();
    // The write must go to the file behind the link; renaming a new file over the path would have
    // replaced the link itself.
    EXPECT_TRUE(fs::is_symlink(link));
    // An empty message marks the cases that are accepted. There both offers went through, so the
    // file holds the second score.
    if (*c.said == 0) {
      EXPECT_EQ(said, "") << c.target;
      EXPECT_EQ(Contents(home_ / "elsewhere"), "280\n");
    } else {
      EXPECT_EQ(said, "zephyrion: the high score is not saved: " + link.string() + c.said);
      EXPECT_EQ(Contents(home_ / "elsewhere"), c.after);
    }
  }
}

TEST_F(StorageTest, TheScoreTableIsWrittenThroughALinkOnlyToAFileThatHoldsATable) {
  fs::create_directories(home_ / "data");
  const fs::path link = storage_.Describe(StoredItem::Scores);
  // This text is no table, so the file must come out of both offers unchanged.
  std::ofstream(home_ / "elsewhere") << "my notes\n";
  fs::create_symlink(home_ / "elsewhere", link);
  StoredScores stored(&storage_);
  const ScoreEntry game{.score = 270,
                        .date = "2027-01-04 01:20",
                        .reached = "stage2",
                        .shipsLost = 1,
                        .replay = "2027-01-04_01-20-33.zreplay"};
  ::testing::internal::CaptureStderr();
  // The return value tells whether the game was kept: false for the refusal, true below once the
  // table could be written.
  EXPECT_FALSE(stored.Offer(game));
  EXPECT_FALSE(stored.Offer(game));  // refused once, said once
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "zephyrion: the score table cannot be saved (" + link.string() +
                " is a symbolic link to a file that holds no table, which is left alone); the "
                "game goes on\n");
  EXPECT_EQ(Contents(home_ / "elsewhere"), "my notes\n");
  // A link to a table is followed.
  std::ofstream(home_ / "elsewhere") << "";
  // The emptied file counts as a table without entries, as an empty file did for the high score. A
  // new object is used, which has refused nothing yet.
  EXPECT_TRUE(StoredScores(&storage_).Offer(game));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ParseScores(Contents(home_ / "elsewhere")).entries.size(), 1u);
}

TEST_F(StorageTest, AReadOnlyHighScoreIsLeftAsItIsAndThatIsSaidOnce) {
  fs::create_directories(home_ / "data");
  const fs::path file = storage_.Describe(StoredItem::HighScore);
  std::ofstream(file) << "100\n";
  // The folder stays writable, so a rename over the file would succeed on Linux. The score is kept
  // only because the permissions of the file itself are respected.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  StoredHighScore stored(&storage_);
  ::testing::internal::CaptureStderr();
  stored.Offer(200);
  // Also beats the stored 100, so it too would be written, but the message must not appear again.
  stored.Offer(300);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "zephyrion: the high score cannot be saved (cannot write '" + file.string() +
                "': it is read-only); the game goes on\n");
  EXPECT_EQ(Contents(file), "100\n");
}

TEST_F(StorageTest, TwoGamesEndingAtOnceKeepTheBetterScore) {
  // Each trial starts two copies of the game together, offering 1000 and 500; without the
  // lock the lower one often renames its file over the higher one's.
  const fs::path file = storage_.Describe(StoredItem::HighScore);
  for (int trial = 0; trial < 40; ++trial) {
    // Each trial starts without a stored score, so both offers are good ones when they begin.
    fs::remove(file);
    // The pipe is the starting signal: both children wait in read until the last writing end is
    // closed.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
      children[i] = ::fork();
      ASSERT_GE(children[i], 0);
      // The child leaves through _exit on both paths, so it never returns into the test or runs
      // the fixture's destructor, which would remove the folder under the others.
      if (children[i] == 0) {
        char byte;
        ::close(go[1]);
        // read returns 0 at the end of the pipe. That needs the writing end closed in the parent
        // and in both children, which is why each child closes its own copy first.
        if (::read(go[0], &byte, 1) != 0) ::_exit(2);  // the start: the pipe closes
        // Each child builds its own storage and score object, as two separate runs of the game
        // would.
        XdgStorage mine(home_ / "data", home_ / "config");
        StoredHighScore(&mine).Offer(i == 0 ? 1000 : 500);
        ::_exit(0);
      }
    }
    ::close(go[0]);
    ::close(go[1]);
    for (pid_t child : children) {
      int status = 0;
      // Waits for both children, so the file is looked at only after the two offers are finished.
      // A child that ended abnormally fails the trial.
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The order does not matter: 1000 replaces a 500 that came first, and 500 is refused when 1000
    // is already there.
    ASSERT_EQ(Contents(file), "1000\n") << "trial " << trial;
  }
}

}  // namespace
}  // namespace zephyrion
