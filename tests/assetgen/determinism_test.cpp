// The generator run again writes the same bytes, file for file, as the run that wrote the
// build's own Data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "generated_data.hpp"
#include "platform/formats/asset_files.hpp"
#include "platform/formats/file_io.hpp"

namespace zephyrion::testing {
namespace {

namespace fs = std::filesystem;

fs::path RunGenerator(const std::string& folder) {
  const fs::path out = fs::temp_directory_path() / ("zephyrion-assetgen-" + folder);
  // Leftovers of an earlier run must go, or they could stand in for files that this run fails to
  // write.
  fs::remove_all(out);
  const std::string command = std::string("'") + ZEPHYRION_ASSETGEN + "' --data '" + out.string() +
                              "' --music-source '" + ZEPHYRION_MUSIC_SOURCE + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return out;
}

TEST(Generator, WritesTheSameBytesEveryRun) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path again = RunGenerator("again-" + std::to_string(::getpid()));
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(DataDir())) {
    const fs::path name = entry.path().filename();
    EXPECT_EQ(ReadFileBytes(again / name), ReadFileBytes(entry.path())) << name;
    ++files;
  }
  // The loop compares only what it finds in the build's folder; without this count an empty folder
  // would pass with nothing compared.
  EXPECT_EQ(files, 12) << "the ten files the game loads, the enhanced look's sounds and title";
  fs::remove_all(again);
}

}  // namespace
}  // namespace zephyrion::testing
