// The first command-line argument chooses the screen: 1 (also written 01, +1 or $1 in
// hexadecimal) takes the whole screen, anything else or nothing opens a window. No
// argument, however odd or however many, stops the game from starting.
#include "app/command_line.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zephyrion {
namespace {

TEST(FirstArgument, ReadsWholeDecimalOrDollarHexNumbersElseZero) {
  struct Case {
    // A std::string rather than a C string, so that the row with an embedded zero byte keeps its
    // length of two and is read as more than a plain 1.
    std::string text;
    int32_t value;
  };
  // The limits are tested from both sides: 2147483647 is still read, while 2147483648, which would
  // wrap round to -2147483648, gives 0.
  const Case cases[] = {
      {"1", 1},
      {"01", 1},
      {"+1", 1},
      {"$1", 1},
      {"0", 0},
      {"2", 2},
      {"-1", -1},
      {"$1F", 31},
      {"$1f", 31},
      {"2147483647", std::numeric_limits<int32_t>::max()},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      // Not numbers, or numbers too large for 32 bits: 0.
      {"", 0},
      {"abc", 0},
      {"1abc", 0},
      {"1.0", 0},
      {"$", 0},
      {"+", 0},
      {"+-1", 0},
      {"$G", 0},
      {"2147483648", 0},
      {"$100000000", 0},
      {"99999999999999999999999999", 0},
      {std::string(100'000, '9'), 0},
      {std::string("1\0", 2), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseFirstArgument(c.text), c.value) << "'" << c.text << "'";
}

// Goes through the whole command line: besides the screen chosen, each row must leave the error
// empty, even where the first argument is no number.
TEST(FirstArgument, OnlyOneTakesTheScreenAndOnlyTheFirstArgumentCounts) {
  struct Case {
    std::vector<std::string> args;
    bool fullScreen;
  };
  const Case cases[] = {
      {{}, false},         {{"1"}, true},           {{"01"}, true},
      {{"+1"}, true},      {{"$1"}, true},          {{"0"}, false},
      {{"2"}, false},      {{"abc"}, false},        {{""}, false},
      {{"$1$"}, false},    {{"4294967297"}, false},  // 2^32 + 1 does not wrap round to 1
      {{"2", "1"}, false}, {{"1", "2"}, true},      {{"1", "--seed", "5"}, true},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    // The row without arguments has no args[0] to show, so it needs a label of its own.
    const std::string shown = c.args.empty() ? "(none)" : "'" + c.args[0] + "'";
    EXPECT_TRUE(line.error.empty()) << shown << ": " << line.error;
    EXPECT_EQ(line.fullScreen, c.fullScreen) << shown;
  }
}

TEST(FirstArgument, ManyArgumentsAreReadWithoutComplaint) {
  // After the first is replaced, 9,999 arguments remain that are neither numbers nor options.
  std::vector<std::string> args(10'000, "x");
  args[0] = "$1";
  const CommandLine line = ParseCommandLine(args);
  EXPECT_TRUE(line.error.empty()) << line.error;
  EXPECT_TRUE(line.fullScreen);
}

TEST(PracticeOptions, AreRefusedWithoutTheirBossOrBesideAReplay) {
  struct Case {
    std::vector<std::string> args;
    // Compared in full, so a reworded message must be changed here too.
    const char* error;
  };
  const Case cases[] = {
      {{"--practice", "boss3", "--ships", "2"}, ""},
      {{"--ships", "2"}, "--ships goes with --practice"},
      {{"--practice", "boss1", "--replay", "game.zreplay"},
       "--practice and --replay exclude each other"},
  };
  // Each row needs at least one argument, since args[0] is read unchecked to label a failure.
  for (const Case& c : cases)
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args[0];
}

}  // namespace
}  // namespace zephyrion
