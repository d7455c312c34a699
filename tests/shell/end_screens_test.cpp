// The game-over and clear screens, the counting of wins and the extra lives.
#include <gtest/gtest.h>

#include "app/texts.hpp"
#include "platform/message_panel.hpp"
#include "platform/text_renderer.hpp"
#include "tests/shell/events.hpp"
#include "tests/support/game_fixture.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

using testing::Count;
using testing::HasText;
using Kind = HostEvent::Kind;

// Brings a game to its end by writing the state directly, then lets ticks pass and checks the
// flags, the counters and the texts drawn. The timings are exact, so each test accounts for every
// tick from the moment the end begins, and fire has to stay held wherever the screen is to run its
// full length. Two tests need no running game: one compares the places of box and texts, the other
// calls the extra-life rule on prepared scores.
class EndScreensTest : public testing::GameTest {
 protected:
  // The state right after the last ship is lost.
  void LoseLastShip() {
    Start(1);
    Tick(5);
    State().Lives = -1;
    State().GameOverTimer = 600;
    Form().PlayerRef->Kill();
  }
};

TEST_F(EndScreensTest, GameOverHoldsSixHundredTicksWithFireHeld) {
  LoseLastShip();
  Hold(kFireButton, 599);
  EXPECT_TRUE(State().Playing);
  Hold(kFireButton);
  EXPECT_FALSE(State().Playing);
  EXPECT_EQ(State().GameOverTimer, 0);
}

TEST_F(EndScreensTest, ReleasingFireCutsGameOverShortOnlyAfterTwoHundredTicks) {
  LoseLastShip();
  Hold(kFireButton, 150);
  Tick();  // released in the 151st call: too early
  EXPECT_TRUE(State().Playing);
  // 150 held, 1 released and 60 held make 211 ticks, so the release falls in the 212th, past the
  // limit of 200.
  Hold(kFireButton, 60);
  Tick();  // released in the 212th call
  EXPECT_FALSE(State().Playing);
}

TEST_F(EndScreensTest, GameOverCountsTheFallenChallengers) {
  LoseLastShip();
  // The fallen are the challengers less the conquerors: 3 - 1 gives the 2 in the text.
  Form().ChallengerCount = 3;
  Form().ConquerorCount = 1;
  Host().TakeEvents();
  Tick();
  const auto events = Host().TakeEvents();
  EXPECT_TRUE(HasText(events, "こうして2人の", 80, 200));
  EXPECT_TRUE(HasText(events, "挑戦者たちが散っていった", 100, 220));
}

TEST(EndScreenBox, TheHighScoreBoxCoversNoLineOfTheEndScreensInEitherLanguage) {
  TextRenderer font;
  // The box is tried with nothing below its title and with the largest 32-bit score, its widest
  // number.
  for (const std::string& below : {std::string(), std::string("2147483647")}) {
    const Rect box = MessagePanel(font, "HIGHSCORE!", false, below).Bounds();
    for (const GameText* line : {&texts::kFallen, &texts::kFallenEnd, &texts::kYouAre,
                                 &texts::kConqueror, &texts::kPerfectConqueror}) {
      for (Language language : {Language::Japanese, Language::English}) {
        // Five digits stand for a large count, so that lines with a number are measured wide.
        const std::string shown = TextIn(language, *line, 99999);
        // A line of text is about one and a half times its point size high, its rim included.
        const Rect drawn{line->x, line->y, line->x + font.Width(shown, line->size),
                         line->y + line->size * 3 / 2};
        EXPECT_FALSE(drawn.Overlaps(box)) << shown << " under the box at " << box.Top;
      }
    }
  }
}

TEST_F(EndScreensTest, EndingCountsTheWinOnceByItsKind) {
  struct Case {
    uint8_t kind;
    int conquerors, perfect;
  };
  // Kinds 1 and 2 add a conqueror only; kind 4 adds both a conqueror and a perfect clear.
  for (const Case& c : {Case{1, 1, 0}, Case{2, 1, 0}, Case{4, 1, 1}}) {
    Form().ConquerorCount = 0;
    Form().PerfectCount = 0;
    // The case before has ended its game, and a win can only be counted in a running one.
    if (!State().Playing) Start(7);
    Form().Ending(c.kind);
    Form().Ending(c.kind);  // a second call in the same tick counts nothing
    EXPECT_EQ(Form().ConquerorCount, c.conquerors) << int{c.kind};
    EXPECT_EQ(Form().PerfectCount, c.perfect) << int{c.kind};
    Hold(kFireButton, 250);
    Tick();  // released: the clear screen ends
    Tick();
    EXPECT_FALSE(Form().ShowingClear());
    EXPECT_EQ(Form().ConquerorCount, c.conquerors);
  }
}

TEST_F(EndScreensTest, AWonGameHoldsTheClearScreenOverTheFrozenBattle) {
  Start(7);
  Tick(3);
  State().Stage = kShieldRoute;
  Form().ConquerorCount = 4;
  TPlayer* ship = Form().PlayerRef.get();
  Form().Ending(2);
  Tick();
  // Read after the tick that follows the win, when the battle already stands still.
  const double frozenY = ship->Y;
  Host().TakeEvents();
  Tick(300, {});
  EXPECT_TRUE(Form().ShowingClear());
  EXPECT_FALSE(State().Playing);
  ASSERT_TRUE(Form().PlayerRef) << "the battle stays on screen";
  EXPECT_EQ(ship->Y, frozenY);
  const auto events = Host().TakeEvents();
  EXPECT_TRUE(HasText(events, "あなたは", 80, 220));
  EXPECT_TRUE(HasText(events, "5人目の制覇者です", 80, 240));
  // The ticks since the win are 1 + 300 + 298 = 599, so the single tick below is the 600th and
  // closes the screen.
  Tick(298);
  EXPECT_TRUE(Form().ShowingClear()) << "599 ticks of the clear screen";
  Tick();
  EXPECT_FALSE(Form().ShowingClear());
  EXPECT_EQ(Engine().Count(), 0) << "the title came back and the game was reset";
  EXPECT_EQ(State().Stage, 0);
}

TEST_F(EndScreensTest, TheClearTextCountsPerfectClearsOrConquerors) {
  struct Case {
    int stage;
    uint8_t kind;
    const char* text;
  };
  // The counters run on from case to case. Kind 4 makes the first perfect clear and also the first
  // conqueror, so the next two wins are the second and third conquerors.
  for (const Case& c : {Case{-7, 4, "1人目の完全制覇者です"}, Case{-7, 1, "2人目の制覇者です"},
                        Case{-8, 2, "3人目の制覇者です"}}) {
    Start(7);
    State().Stage = static_cast<int8_t>(c.stage);
    Form().Ending(c.kind);
    Host().TakeEvents();
    Tick();
    EXPECT_TRUE(HasText(Host().TakeEvents(), c.text, 80, 240)) << c.text;
    Hold(kFireButton, 250);
    Tick(2);  // released: the clear screen ends and the title returns
  }
}

TEST_F(EndScreensTest, ExtraLivesComeEveryFiveThousandPointsUpToFive) {
  struct Case {
    int32_t score, mark;
    int8_t lives;
    int8_t livesAfter;
    int32_t markAfter;
  };
  // A score can pass several marks at once: 12500 from mark 0 passes 5000 and 10000, which takes 1
  // life to 3. With 15000 from 0 the lives stop at 5, yet the mark still moves to 15000.
  for (const Case& c :
       {Case{12500, 0, 1, 3, 10000}, Case{14999, 10000, 3, 3, 10000},
        Case{15001, 10000, 3, 4, 15000}, Case{15000, 0, 4, 5, 15000}, Case{4999, 0, 2, 2, 0}}) {
    State().Score = c.score;
    State().ExtendMark = c.mark;
    State().Lives = c.lives;
    Form().UP();
    EXPECT_EQ(State().Lives, c.livesAfter) << c.score;
    EXPECT_EQ(State().ExtendMark, c.markAfter) << c.score;
  }
}

}  // namespace
}  // namespace zephyrion
