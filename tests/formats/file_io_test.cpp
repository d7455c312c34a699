// Whole-file reading and writing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/formats/asset_files.hpp"

namespace zephyrion {
namespace {

using ::testing::HasSubstr;

class FileBytes : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("zephyrion-file-bytes-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

TEST_F(FileBytes, WriteReplacesTheFileAndLeavesNothingElse) {
  const std::filesystem::path file = dir_ / "Images1.dxg";
  WriteFileBytes(file, std::vector<uint8_t>{1, 2, 3, 4});
  WriteFileBytes(file, std::vector<uint8_t>{0, 255});
  EXPECT_EQ(ReadFileBytes(file), (std::vector<uint8_t>{0, 255}));
  WriteFileBytes(file, {});
  EXPECT_TRUE(ReadFileBytes(file).empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

TEST_F(FileBytes, FailuresNameTheFile) {
  const std::filesystem::path missing = dir_ / "nowhere" / "Sounds.dxw";
  try {
    ReadFileBytes(missing);
    ADD_FAILURE() << "read a missing file";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("cannot open '" + missing.string()));
  }
  try {
    WriteFileBytes(missing, std::vector<uint8_t>{1});
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const std::runtime_error& e) {
    EXPECT_THAT(e.what(), HasSubstr("Sounds.dxw"));
  }
  EXPECT_THROW(ReadFileBytes(dir_), std::runtime_error);  // a folder is no file
}

}  // namespace
}  // namespace zephyrion
