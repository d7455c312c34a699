// Item names: what a list accepts and how lookups compare them.
#include "platform/formats/asset_names.hpp"

#include <gtest/gtest.h>

namespace zephyrion {
namespace {

TEST(AssetNames, AcceptsPrintableUtf8UpTo255Bytes) {
  for (const std::string& name :
       {std::string("Ship"), std::string("../x, y/z"), std::string("画像"),
        std::string("\U0010FFFF"), std::string(255, 'a')}) {
    EXPECT_EQ(AssetNameProblem(name), "") << name;
  }
}

TEST(AssetNames, RejectsEmptyLongMalformedAndControlNames) {
  const struct {
    std::string name;
    std::string problem;
  } cases[] = {
      {"", "name is empty"},
      {std::string(256, 'a'), "name is 256 bytes long, more than the 255 allowed"},
      {"a\x80", "name is not valid UTF-8 at byte 1"},             // lone continuation byte
      {"\xC0\x80", "name is not valid UTF-8 at byte 0"},          // overlong NUL
      {"\xE0\x80\xAF", "name is not valid UTF-8 at byte 0"},      // overlong '/'
      {"\xED\xA0\x80", "name is not valid UTF-8 at byte 0"},      // surrogate
      {"\xF4\x90\x80\x80", "name is not valid UTF-8 at byte 0"},  // above U+10FFFF
      {"ab\xE3\x81", "name is not valid UTF-8 at byte 2"},        // cut short
      {"\xFF", "name is not valid UTF-8 at byte 0"},
      {"a\tb", "name holds a control character at byte 1"},
      {std::string("a\0b", 3), "name holds a control character at byte 1"},
      {"\x7F", "name holds a control character at byte 0"},
      {"x\xC2\x85", "name holds a control character at byte 1"},  // C1 control U+0085
  };
  for (const auto& c : cases)
    EXPECT_EQ(AssetNameProblem(c.name), c.problem);
}

TEST(AssetNames, CompareIgnoringAsciiCaseOnly) {
  EXPECT_TRUE(SameAssetName("Ship", "sHIP"));
  EXPECT_TRUE(SameAssetName("Boss_1", "BOSS_1"));
  EXPECT_FALSE(SameAssetName("Ship", "Shi"));
  EXPECT_FALSE(SameAssetName("[", "{"));  // 0x20 apart, but not letters
  EXPECT_FALSE(SameAssetName("@", "`"));
  EXPECT_FALSE(SameAssetName("\xC3\x89", "\xC3\xA9"));  // É and é stay distinct
  EXPECT_EQ(AssetNameKey("BomB_\xC3\x89"), "bomb_\xC3\x89");
}

}  // namespace
}  // namespace zephyrion
