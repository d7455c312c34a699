// The message box the window draws: the game's messages in its own font, wrapped to a
// panel that lies on the playfield with its OK button inside.
#include "platform/message_panel.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/text_renderer.hpp"

namespace zephyrion {
namespace {

// Lays out messages of very different shapes and checks the finished box against the 392 by 478
// playfield, then checks which texts the font can draw and where lines are broken. One text
// renderer both builds the panels and measures the expected widths, so the limits follow the font
// instead of fixed pixel numbers.
constexpr int kWidth = 392, kHeight = 478;

TEST(MessagePanel, EveryMessageFitsThePlayfieldWithItsButtonInside) {
  TextRenderer text;
  // Without a space in 300 characters, the path can only fit if a word itself is broken.
  const std::string longPath(300, 'x');
  for (const std::string& message :
       {std::string("データの読み込みに失敗しました。"), std::string("HIGHSCORE!"),
        std::string("画像 'Boss6bWingLeftGlowing' が見つかりません"),
        std::string("the playback differs from the recording by tick 1200 (recorded by "
                    "zephyrion 1.0.0, played by zephyrion 1.0.1)"),
        "cannot load /home/player/" + longPath + "/Data/Images1.dxg",
        std::string(2000, 'w') + "\n" + std::string(40, '\n')}) {
    const MessagePanel panel(text, message, false);
    const Rect& b = panel.Bounds();
    EXPECT_GE(b.Left, 0) << message;
    EXPECT_GE(b.Top, 0) << message;
    EXPECT_LE(b.Right, kWidth) << message;
    EXPECT_LE(b.Bottom, kHeight) << message;
    const Rect& ok = panel.OkButton();
    // The comparisons are strict: a button that touches the edge of the panel fails.
    EXPECT_TRUE(ok.Left > b.Left && ok.Right < b.Right && ok.Top > b.Top && ok.Bottom < b.Bottom)
        << message;
    EXPECT_EQ(panel.Picture()->w, b.Width());
    EXPECT_EQ(panel.Picture()->h, b.Height());
    for (const std::string& line : panel.Lines()) {
      EXPECT_LE(text.Width(line, 12), b.Width()) << line;
    }
  }
}

TEST(MessagePanel, TheGameOwnMessagesShowEveryGlyph) {
  TextRenderer text;
  for (const char* message : {"データの読み込みに失敗しました。", "HIGHSCORE!",
                              "画像 'x' が見つかりません", "Wave 'x' が見つかりません"}) {
    EXPECT_TRUE(MessagePanel(text, message, true).AllGlyphsShown()) << message;
  }
  EXPECT_FALSE(MessagePanel(text, "\xF0\x9F\x9B\xB8", false).AllGlyphsShown())
      << "a flying saucer is in no Japanese font";
}

TEST(MessagePanel, LinesBreakAtSpacesOrBetweenJapaneseCharacters) {
  TextRenderer text;
  // The limit is exactly the width of ten characters, and the tenth still stays on the line, so a
  // line may fill its limit completely.
  const int twelve = text.Width("データの読み込みに失", 12);
  const auto japanese = WrapText(text, "データの読み込みに失敗しました。", 12, twelve);
  EXPECT_EQ(japanese, (std::vector<std::string>{"データの読み込みに失", "敗しました。"}));
  // The limit falls inside "the", so the break moves back to the space before it, and that space
  // ends up in neither line.
  const auto words = WrapText(text, "cannot load the file", 12, text.Width("cannot load th", 12));
  EXPECT_EQ(words, (std::vector<std::string>{"cannot load", "the file"}));
  EXPECT_EQ(WrapText(text, "one\ntwo", 12, 300), (std::vector<std::string>{"one", "two"}));
}

}  // namespace
}  // namespace zephyrion
