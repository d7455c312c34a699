// Every input of the fuzzers' committed corpus goes through the same checks as in the
// fuzzers: the seeds named valid-* are accepted, those named bad-* rejected, and the
// inputs of crashes found before (crash-*) no longer crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/formats/asset_files.hpp"
#include "platform/formats/file_io.hpp"
#include "tools/fuzz/fuzz_targets.hpp"

namespace zephyrion::fuzz {

// Test names and messages show a target by its name.
void PrintTo(const Target& target, std::ostream* out) {
  *out << target.name;
}

namespace {

class FuzzCorpusTest : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzCorpusTest, EveryInputPassesTheFuzzersChecks) {
  const std::filesystem::path folder =
      std::filesystem::path(ZEPHYRION_FUZZ_CORPUS) / std::string(GetParam().name);
  int valid = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const bool accepted = GetParam().run(ReadFileBytes(entry.path()));
    if (name.starts_with("valid-")) {
      EXPECT_TRUE(accepted) << name;
      ++valid;
    } else if (name.starts_with("bad-")) {
      EXPECT_FALSE(accepted) << name;
    }
  }
  EXPECT_GE(valid, 1) << "the fuzzer starts from at least one input that is accepted";
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusTest, ::testing::ValuesIn(kTargets),
                         [](const auto& test) {
                           std::string name(test.param.name);
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace zephyrion::fuzz
