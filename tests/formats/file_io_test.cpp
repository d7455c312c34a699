// Whole-file reading and writing, and files written as a run goes on: only regular files,
// sizes checked first, every write checked.
#include "platform/formats/file_io.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>

namespace zephyrion {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Gives each test an empty folder of its own. The process id in its name keeps test programs
// running side by side apart.
class FileBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("zephyrion-file-bytes-" + std::to_string(getpid()));
    // Clears what an earlier process with the same id may have left behind; tests that count the
    // folder's entries would otherwise fail.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs an action that must fail with a FileError naming the file and saying why.
  static void ExpectRefusal(const std::function<void()>& action, const fs::path& file,
                            const std::string& why) {
    try {
      action();
      // Reached only when the action returns normally. An exception of another type than FileError
      // is not caught here and fails the test by itself.
      ADD_FAILURE() << "no error for " << file;
    } catch (const FileError& e) {
      EXPECT_THAT(e.what(), HasSubstr("'" + file.string() + "'"));
      EXPECT_THAT(e.what(), HasSubstr(why));
    }
  }

  // The special files a path may name instead of a regular file, each made in the folder.
  struct Special {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* kind;
  };
  // The device is a link to /dev/zero because making a device node needs privileges. The ASSERT
  // macros return only from the lambda they stand in, so the calling test goes on after such a
  // failure.
  static std::vector<Special> Specials() {
    return {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "a FIFO"},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "a character device"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder"},
        {"socket",
         [](const fs::path& p) {
           const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
           sockaddr_un address{};
           address.sun_family = AF_UNIX;
           // Copying one byte less than the array holds keeps the final zero of the zeroed struct,
           // so the path stays terminated. It has to fit in sun_path for the socket to appear
           // under the expected name.
           std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
           ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
           // Closing the descriptor does not remove the name that bind made, so the socket file
           // stays in the folder for the test.
           close(fd);
         },
         "a socket"},
    };
  }

  fs::path dir_;
};

TEST_F(FileBytes, WriteReplacesTheFileAndLeavesNothingElse) {
  const fs::path file = dir_ / "Images1.dxg";
  WriteFileBytes(file, std::vector<uint8_t>{1, 2, 3, 4});
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The second content is shorter than the first, so leftover old bytes would show. The
  // permissions set in between must carry over to the new content.
  WriteFileBytes(file, std::vector<uint8_t>{0, 255});
  EXPECT_EQ(ReadFileBytes(file), (std::vector<uint8_t>{0, 255}));
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  WriteFileBytes(file, {});
  EXPECT_TRUE(ReadFileBytes(file).empty());
  // A default-made directory_iterator is the end iterator, so this counts entries. A count of 1
  // means no temporary file stayed beside the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
}

TEST_F(FileBytes, FailuresNameTheFile) {
  // The parent folder is missing too, so the writer must report that and not create the folder.
  const fs::path missing = dir_ / "nowhere" / "Sounds.dxw";
  ExpectRefusal([&] { ReadFileBytes(missing); }, missing, "No such file");
  ExpectRefusal([&] { WriteFileBytes(missing, std::vector<uint8_t>{1}); }, missing, "No such file");
}

// A FIFO would hang a reader and /dev/zero would fill the memory; a writer would replace
// the special file with a regular one.
TEST_F(FileBytes, OnlyRegularFilesAreReadOrReplaced) {
  for (const Special& special : Specials()) {
    SCOPED_TRACE(special.name);
    const fs::path path = dir_ / special.name;
    special.make(path);
    // Looks at the name itself without following it, so the device case must still be a symbolic
    // link afterwards, not a regular file put in its place.
    const auto before = fs::symlink_status(path).type();
    ExpectRefusal([&] { ReadFileBytes(path); }, path, special.kind);
    ExpectRefusal([&] { WriteFileBytes(path, std::vector<uint8_t>{1}); }, path, special.kind);
    ExpectRefusal([&] { OutputFile file(path); }, path, special.kind);
    EXPECT_EQ(fs::symlink_status(path).type(), before);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 4) << "no file left beside them";
}

TEST_F(FileBytes, SymbolicLinks) {
  const fs::path real = dir_ / "real.dxg", link = dir_ / "link.dxg";
  WriteFileBytes(real, std::vector<uint8_t>{1});
  fs::create_symlink(real, link);
  WriteFileBytes(link, std::vector<uint8_t>{2, 3});
  EXPECT_TRUE(fs::is_symlink(link)) << "the link stays, the file it names is replaced";
  EXPECT_EQ(ReadFileBytes(real), (std::vector<uint8_t>{2, 3}));
  // Links are followed unless the caller passes kRefuse, as the plain calls in this test show.
  ExpectRefusal([&] { ReadFileBytes(link, Links::kRefuse); }, link, "a symbolic link");
  // A writer must not create the file that a dangling link points to, so the target is checked to
  // be still absent at the end.
  const fs::path dangling = dir_ / "dangling.zrp";
  fs::create_symlink(dir_ / "gone", dangling);
  ExpectRefusal([&] { WriteFileBytes(dangling, std::vector<uint8_t>{1}); }, dangling,
                "symbolic link to a file that does not exist");
  ExpectRefusal([&] { OutputFile file(dangling); }, dangling, "does not exist");
  EXPECT_FALSE(fs::exists(dir_ / "gone"));
}

TEST_F(FileBytes, TheSizeIsCheckedBeforeAByteIsRead) {
  const fs::path huge = dir_ / "huge.png";
  { OutputFile file(huge); }
  fs::resize_file(huge, kMaxReadBytes + 1);  // sparse: nothing is stored
  ExpectRefusal([&] { ReadFileBytes(huge); }, huge,
                "it is " + std::to_string(kMaxReadBytes + 1) + " bytes long, more than the " +
                    std::to_string(kMaxReadBytes));
  // The limit is inclusive: 100 bytes are refused under a limit of 99 and read under a limit of
  // 100.
  fs::resize_file(huge, 100);
  ExpectRefusal([&] { ReadFileBytes(huge, Links::kFollow, 99); }, huge, "more than the 99 bytes");
  EXPECT_EQ(ReadFileBytes(huge, Links::kFollow, 100).size(), 100u);
}

TEST_F(FileBytes, AnOutputFileIsWrittenThroughOnEachFlush) {
  const fs::path path = dir_ / "run.zrp";
  WriteFileBytes(path, std::vector<uint8_t>(100, 7));
  OutputFile file(path);
  EXPECT_EQ(fs::file_size(path), 0u) << "an old file is emptied";
  // Four bytes stay in the buffer, so the size on disk is 0 until Flush. The large write then
  // gives 4 + 100000 without a Flush, and Close writes out the last 3 bytes.
  file.Write(std::string_view("tick"));
  EXPECT_EQ(fs::file_size(path), 0u);
  file.Flush();
  EXPECT_EQ(fs::file_size(path), 4u);
  file.Write(std::vector<uint8_t>(100'000, 1));  // more than the buffer goes straight through
  EXPECT_EQ(fs::file_size(path), 100'004u);
  file.Write(std::string_view("end"));
  file.Close();
  EXPECT_EQ(fs::file_size(path), 100'007u);
  ExpectRefusal([&] { file.Write(std::string_view("late")); }, path, "closed");
}

// A full disk, as a file size limit: every write past it fails with EFBIG (the signal
// that would end the process is ignored, as a shell's `ulimit -f` with `trap '' XFSZ`).
class FullDisk : public FileBytes {
 protected:
  void SetUp() override {
    FileBytes::SetUp();
    // The signal has to be ignored before the limit drops, since its default action ends the
    // process. Only the soft limit is lowered, so TearDown can raise it again without privileges.
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit_), 0);
    rlimit limit = oldLimit_;
    limit.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  void TearDown() override {
    // The limit covers the whole process, so it must be lifted for the tests that follow, and
    // before the signal gets its old handling back.
    setrlimit(RLIMIT_FSIZE, &oldLimit_);
    std::signal(SIGXFSZ, oldSignal_);
    FileBytes::TearDown();
  }

  rlimit oldLimit_{};
  void (*oldSignal_)(int) = nullptr;
};

TEST_F(FullDisk, AFailedWriteLeavesTheOldFile) {
  const fs::path path = dir_ / "Images1.dxg";
  WriteFileBytes(path, std::vector<uint8_t>(10, 1));
  // 5000 bytes pass the limit of 1000 part way through. The old 10 bytes must survive, so the new
  // content cannot go straight into the old file, and the unfinished copy must be gone as well.
  ExpectRefusal([&] { WriteFileBytes(path, std::vector<uint8_t>(5000, 2)); }, path,
                std::strerror(EFBIG));
  EXPECT_EQ(ReadFileBytes(path), std::vector<uint8_t>(10, 1));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);
}

TEST_F(FullDisk, AnOutputFileReportsTheWriteThatFailed) {
  const fs::path path = dir_ / "trace.jsonl";
  {
    OutputFile file(path);
    file.Write(std::vector<uint8_t>(900, 1));
    file.Flush();
    // With 900 bytes on disk, only 100 more fit. The system cuts such a write short at the limit
    // and fails the next one with EFBIG, so a short write must not pass for success.
    file.Write(std::vector<uint8_t>(900, 1));
    ExpectRefusal([&] { file.Flush(); }, path, std::strerror(EFBIG));
  }
  {
    OutputFile file(path);
    // These bytes must still be buffered when Write returns: an error thrown here would be outside
    // ExpectRefusal. Close is then the call that has to report it.
    file.Write(std::vector<uint8_t>(2000, 1));
    ExpectRefusal([&] { file.Close(); }, path, std::strerror(EFBIG));
  }
}

}  // namespace
}  // namespace zephyrion
