// The texts in the player's language: every Japanese text that the game draws has its
// English line, drawn in the same place at the same size, and each fits the playfield;
// whatever the language, a trace keeps the game's own texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "app/texts.hpp"
#include "platform/text_renderer.hpp"
#include "tests/shell/events.hpp"
#include "tests/support/game_fixture.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

constexpr int kPlayfieldWidth = 392;
constexpr int kBoxTextWidth = 320;  // the message box's widest line that needs no wrapping

// Japanese script (kana and kanji, and the full-width forms) begins at U+3000, whose UTF-8
// sequences begin with the byte 0xE3.
bool HasJapanese(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0xE3; });
}

TEST(GameTexts, EveryLineHasAnEnglishCounterpartThatFitsWhereItIsDrawn) {
  TextRenderer font;
  for (const GameText* line : kEveryGameText) {
    const std::string_view japanese = line->japanese;
    SCOPED_TRACE(std::string(japanese));
    EXPECT_TRUE(HasJapanese(japanese));
    EXPECT_FALSE(HasJapanese(line->english));
    EXPECT_EQ(japanese.find("{}") != std::string_view::npos,
              line->english.find("{}") != std::string_view::npos)
        << "a number in one language and not the other";
    for (Language language : {Language::Japanese, Language::English}) {
      const std::string shown = TextIn(language, *line, 99999);
      EXPECT_TRUE(font.HasAllGlyphs(shown)) << shown;
      const int width = font.Width(shown, line->size);
      if (line->y < 0) {
        EXPECT_LE(width, kBoxTextWidth) << shown;
      } else if (line->x == kCentred) {
        EXPECT_LE(width, kPlayfieldWidth - 8) << shown;
      } else {
        EXPECT_LE(line->x + width, kPlayfieldWidth) << shown;
      }
    }
  }
}

// The table's line that the game's own text is, with the number in it.
std::optional<std::pair<const GameText*, int32_t>> LineOf(const std::string& own) {
  std::string digits;
  std::copy_if(own.begin(), own.end(), std::back_inserter(digits),
               [](char c) { return c >= '0' && c <= '9'; });
  const int32_t number = digits.empty() ? 0 : std::stoi(digits);
  for (const GameText* line : kEveryGameText) {
    if (TextIn(Language::Japanese, *line, number) == own) return std::pair{line, number};
  }
  return std::nullopt;
}

TEST(GameTexts, EveryWordOfThePanelsHasAnEnglishCounterpartThatFitsItsPlace) {
  TextRenderer font;
  auto check = [&](const PanelText& text, int width) {
    SCOPED_TRACE(std::string(text.japanese));
    EXPECT_TRUE(HasJapanese(text.japanese));
    EXPECT_FALSE(HasJapanese(text.english));
    for (Language language : {Language::Japanese, Language::English}) {
      const std::string_view shown = TextIn(language, text);
      EXPECT_TRUE(font.HasAllGlyphs(shown)) << shown;
      EXPECT_LE(font.Width(shown, 12), width) << shown;
    }
  };
  for (const PanelText* label : kEveryPanelLabel)
    check(*label, kPanelLabelWidth);
  for (const texts::ActionText& action : texts::kActions)
    check(action.text, kPanelLabelWidth);
  for (const PanelText* value : kEveryPanelValue)
    check(*value, kPanelValueWidth);
  for (const PanelText* line : kEveryPanelLine)
    check(*line, kPanelLineWidth);
  for (const PanelText* line : kEveryPracticeText)
    check(*line, kPanelLineWidth);
  for (const PanelText* reached : kEveryReachedText)
    check(*reached, kPanelValueWidth);
}

class LanguageTest : public testing::GameTest {};

TEST_F(LanguageTest, InEnglishNoScreenShowsJapaneseAndTheTraceKeepsTheGamesOwnTexts) {
  Form().SetLanguage(Language::English);
  Form().ChallengerCount = 2;
  std::vector<HostEvent> texts;
  auto take = [&] {
    for (HostEvent& e : TakeEvents()) {
      if (e.kind == HostEvent::Kind::Text) texts.push_back(std::move(e));
    }
  };
  // The final battle's heads-up display, both clear screens and the game-over screen.
  Start(7);
  State().Stage = kOpenRoute;
  Tick();
  for (uint8_t kind : {1, 4}) {
    Form().Ending(kind);
    Tick();
    take();
    Hold(kFireButton, 250);
    Tick(2);
    Start(7);
  }
  State().Lives = -1;
  State().GameOverTimer = 600;
  Form().PlayerRef->Kill();
  Tick();
  take();
  int ownJapanese = 0;
  for (const HostEvent& e : texts) {
    EXPECT_FALSE(HasJapanese(e.shown)) << e.shown;
    if (!HasJapanese(e.name)) continue;
    ++ownJapanese;
    const auto line = LineOf(e.name);
    ASSERT_TRUE(line) << e.name << " is in no line of the table";
    EXPECT_EQ(e.x, line->first->x);
    EXPECT_EQ(e.y, line->first->y);
    EXPECT_EQ(e.shown, TextIn(Language::English, *line->first, line->second));
  }
  EXPECT_GE(ownJapanese, 7) << "the final battle, both clear screens and the game-over screen";
  EXPECT_TRUE(testing::HasText(texts, "こうして3人の", 80, 200));
}

}  // namespace
}  // namespace zephyrion
