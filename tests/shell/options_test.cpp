// The window, data and replay options of the command line.
#include <gtest/gtest.h>

#include "app/command_line.hpp"
#include "platform/sdl_host.hpp"

namespace zephyrion {
namespace {

TEST(Options, ScaleRecordAndReplay) {
  // In `scale`, 0 is auto, and 1 covers both a scale of 1 and none given. The --data rows check
  // only that the line is accepted or refused.
  struct Case {
    std::vector<std::string> args;
    int scale;
    std::string record, replay;
    bool wrong;
  };
  const Case cases[] = {
      {{}, 1, "", "", false},
      {{"--scale", "3"}, 3, "", "", false},
      {{"--scale", "auto"}, 0, "", "", false},
      {{"--scale", "0"}, 1, "", "", true},
      {{"--scale", "17"}, 1, "", "", true},
      {{"--scale"}, 1, "", "", true},
      {{"--record", "run.replay"}, 1, "run.replay", "", false},
      {{"--replay", "run.replay", "1"}, 1, "", "run.replay", false},
      {{"--record", "a", "--replay", "b"}, 1, "a", "b", true},
      {{"--replay", ""}, 1, "", "", true},
      {{"--data", "Data"}, 1, "", "", false},
      {{"--data", ""}, 1, "", "", true},  // not the Data folder beside the program
      {{"--data"}, 1, "", "", true},
      {{"--nonsense"}, 1, "", "", true},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(!line.error.empty(), c.wrong) << what << ": " << line.error;
    // A refused line is judged by its error alone: the row with both --record a and --replay b
    // names two files, but neither is compared.
    if (c.wrong) continue;
    EXPECT_EQ(line.scale.value_or(1), c.scale) << what;
    EXPECT_EQ(line.record, c.record) << what;
    EXPECT_EQ(line.replay, c.replay) << what;
  }
}

TEST(Options, NoSaveMuteClassicAndAScaleThatLeavesTheSettingsTheirSay) {
  EXPECT_FALSE(ParseCommandLine({}).scale) << "the settings' scale, or 1";
  // The three flags take no value, so the bare 1 after --classic stays an argument of its own,
  // where after --scale it would be read as the scale.
  const CommandLine line = ParseCommandLine({"--no-save", "--mute", "--classic", "1"});
  EXPECT_TRUE(line.error.empty()) << line.error;
  EXPECT_TRUE(line.noSave);
  EXPECT_TRUE(line.mute);
  EXPECT_TRUE(line.classic);
  EXPECT_TRUE(line.fullScreen) << "the first argument that is no option";
  EXPECT_FALSE(ParseCommandLine({}).noSave);
  EXPECT_FALSE(ParseCommandLine({}).mute);
  EXPECT_FALSE(ParseCommandLine({}).classic) << "the settings' look, enhanced unless they say";
}

TEST(Options, AutoScaleTakesTheLargestWholeEnlargementThatFits) {
  // Scale 3 in 1176 by 1434 allows a picture of at most 392 by 478, and 5 must not fit in 3840 by
  // 2120, where 2120 / 5 = 424. So the height decides here, and the smaller of the two fits is the
  // answer.
  EXPECT_EQ(LargestFittingScale(1920, 1040), 2);
  EXPECT_EQ(LargestFittingScale(3840, 2120), 4);
  EXPECT_EQ(LargestFittingScale(1176, 1434), 3);
  EXPECT_EQ(LargestFittingScale(800, 600), 1);
  EXPECT_EQ(LargestFittingScale(0, 0), 1) << "when it cannot tell";
}

}  // namespace
}  // namespace zephyrion
