// The title screen, starting games from it, the stage select, the end-of-game reset and
// the stage banner.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/surface.hpp"
#include "tests/shell/events.hpp"
#include "tests/support/game_fixture.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

using testing::Count;
using testing::HasText;
using Kind = HostEvent::Kind;

// No game is running when a test begins, so the first Tick shows the title screen; tests that need
// a game call Start with a stage-select key.
class TitleTest : public testing::GameTest {};

TEST_F(TitleTest, TheFirstTickShowsTheTitleAndResetsTheGame) {
  Tick();
  const auto events = Host().TakeEvents();
  EXPECT_FALSE(State().Playing);
  EXPECT_TRUE(HasText(events, "FPS: 0", 0, 0));
  EXPECT_TRUE(HasText(events, "HighScore: 0", 270, 0));
  EXPECT_EQ(State().OddBossesLeft, 3);
  EXPECT_EQ(State().EvenBossesLeft, 3);
  EXPECT_TRUE(State().WindFlip);
  for (const char* player : {"BGM1", "BGM2", "BGM3"}) {
    EXPECT_EQ(Count(events, Kind::Music, player, "seek"), 1);
    EXPECT_EQ(Count(events, Kind::Music, player, "notify-on"), 1);
  }
  EXPECT_EQ(Count(events, Kind::Message), 0) << "no high score yet";
}

TEST_F(TitleTest, FireStartsAGameOnItsReleaseNotItsPress) {
  Tick();
  // Thirty ticks with the button down start nothing; the Tick after them is the first without it,
  // and that one starts the game. Events are dropped in between, so the single BGM1 play belongs
  // to the start.
  Hold(kFireButton, 30);
  EXPECT_FALSE(State().Playing);
  Host().TakeEvents();
  Tick();
  EXPECT_TRUE(State().Playing);
  EXPECT_EQ(State().Lives, 3);
  EXPECT_EQ(State().Stage, 0);
  EXPECT_EQ(State().StageProgress, 0);
  EXPECT_EQ(State().StageBanner, 127);
  EXPECT_EQ(State().BgmTrack, 1);
  EXPECT_EQ(Form().ChallengerCount, 1);
  ASSERT_TRUE(Form().PlayerRef);
  EXPECT_EQ(All<TPlayer>().size(), 1u);
  EXPECT_EQ(Count(Host().TakeEvents(), Kind::Music, "BGM1", "play"), 1);
}

// A stage-select key acts in the tick that sees it pressed, unlike the fire button. F6 and F7 both
// lead to stage 6 but differ in StageProgress, 310 against 373, and F7 shows no banner.
TEST_F(TitleTest, EachStageSelectKeyStartsAtItsPoint) {
  struct Row {
    int key;
    int stage, progress;
    bool banner;
  };
  for (const Row& row :
       {Row{1, 1, 30, true}, Row{2, 2, 80, true}, Row{3, 3, 160, true}, Row{4, 4, 205, true},
        Row{5, 5, 245, true}, Row{6, 6, 310, true}, Row{7, 6, 373, false}}) {
    // The first row finds no game running; each later one must first end the game its predecessor
    // started. Of the two ticks after Hold, the first reads the release of Esc and the second ends
    // the game.
    if (State().Playing) {
      Hold(kQuitButton);  // Esc, acted on when the tick after its release sees it
      Tick(2);
    }
    Hold(FunctionKeyButton(row.key));
    EXPECT_TRUE(State().Playing) << "F" << row.key;
    EXPECT_EQ(State().Stage, row.stage) << "F" << row.key;
    EXPECT_EQ(State().StageProgress, row.progress) << "F" << row.key;
    EXPECT_EQ(State().StageBanner > 0, row.banner) << "F" << row.key;
  }
}

TEST_F(TitleTest, TwoStageSelectKeysStartOneGame) {
  Tick();
  InputStates both;
  // F1 and F7 go down in the same tick. F1 wins: stage 1 at progress 30, not stage 6 at 373, with
  // one ship and one game counted.
  both.Set(FunctionKeyButton(1));
  both.Set(FunctionKeyButton(7));
  Tick(1, both);
  EXPECT_EQ(Form().ChallengerCount, 1);
  EXPECT_EQ(All<TPlayer>().size(), 1u);
  EXPECT_EQ(State().Stage, 1);
  EXPECT_EQ(State().StageProgress, 30);
}

TEST_F(TitleTest, EscOnTheTitleClosesTheProgram) {
  Tick();
  Hold(kQuitButton);
  EXPECT_TRUE(Sim().Closed());
  EXPECT_EQ(Count(Host().TakeEvents(), Kind::Close), 1);
}

TEST_F(TitleTest, ReleasingEscEndsTheGameInTheNextTick) {
  Start(1);
  Tick(10);
  State().Score = 1234;
  Hold(kQuitButton, 2);
  Tick();  // reads the release; the pause and Esc tests see input one tick old
  EXPECT_TRUE(State().Playing);
  Host().TakeEvents();
  Tick();
  EXPECT_FALSE(State().Playing);
  EXPECT_EQ(Engine().Count(), 0) << "titleset freed every object";
  EXPECT_EQ(Form().HighScore, 1234);
  const auto events = Host().TakeEvents();
  EXPECT_EQ(Count(events, Kind::Message, "HIGHSCORE!"), 1);
  EXPECT_TRUE(HasText(events, "HighScore: 0", 270, 0))
      << "the title of that tick came before the reset";
  EXPECT_EQ(State().Score, 0);
}

TEST_F(TitleTest, AStartKeyHeldWhenAGameEndsStartsAFreshGame) {
  Start(1);
  Tick(40);
  State().Score = 500;
  InputStates escAndF1;
  escAndF1.Set(kQuitButton);
  escAndF1.Set(FunctionKeyButton(1));
  // Esc and F1 go down together, then F1 stays alone for two ticks: the first reads Esc's release,
  // the second ends the game and starts the next. The count of 2 is the game from Start plus this
  // one, and 500 reaches HighScore before the score is cleared.
  Tick(1, escAndF1);
  Hold(FunctionKeyButton(1),
       2);  // Esc released with F1 still held: the game ends, a new one starts
  EXPECT_TRUE(State().Playing);
  EXPECT_EQ(State().Score, 0);
  EXPECT_EQ(All<TPlayer>().size(), 1u);
  EXPECT_EQ(Form().ChallengerCount, 2);
  EXPECT_EQ(Form().HighScore, 500);
}

TEST_F(TitleTest, TheBannerFadesFromWhiteToBlackIn127Ticks) {
  Start(1);
  ASSERT_EQ(State().StageBanner, 127);
  Host().TakeEvents();
  Tick();
  EXPECT_TRUE(HasText(Host().TakeEvents(), "STAGE2", 150, 200, 18));
  EXPECT_EQ(State().StageBanner, 126);
  // The first tick took the banner from 127 to 126, so 126 more bring it to 0. The text must be
  // missing from the tick after that.
  Tick(126);
  EXPECT_EQ(State().StageBanner, 0);
  Host().TakeEvents();
  Tick();
  EXPECT_FALSE(HasText(Host().TakeEvents(), "STAGE2", 150, 200, 18));
}

TEST_F(TitleTest, TheHeadsUpDisplayNamesTheStage) {
  Start(1);
  struct Case {
    int stage;
    const char* text;
    int x;
  };
  for (const Case& c : {Case{0, "STAGE1", 320}, Case{kBossFight, "BOSS", 340},
                        Case{kOpenRoute, "最終決戦", 320}, Case{kShieldRoute, "最終決戦", 320}}) {
    State().Stage = static_cast<int8_t>(c.stage);
    Host().TakeEvents();
    Tick();
    EXPECT_TRUE(HasText(Host().TakeEvents(), c.text, c.x, 0)) << c.stage;
  }
}

// Seven digits are what a long game reaches. Only the title's high score, at (270, 0),
// would run past the right edge with them; it moves left, and every other text of the
// title, the heads-up display and the end screens stays where it is asked for.
TEST_F(TitleTest, OnlyTextsThatWouldRunPastTheEdgeMove) {
  Form().HighScore = 9999999;
  Tick();
  Start(7);
  State().Score = 9999999;
  Tick();
  State().Stage = kShieldRoute;
  Tick();
  // The difference of the two counts has seven digits as well: 9999999 - 1234567 = 8765432, the
  // number in the text expected below.
  Form().ChallengerCount = 9999999;
  Form().ConquerorCount = 1234567;
  Form().PerfectCount = 1234567;
  State().Lives = -1;
  State().GameOverTimer = 600;
  Tick();
  State().ClearedGame = true;
  Tick();
  std::set<std::string> moved, kept;
  // No events were taken since the first tick, so the texts of all the screens are judged here
  // together. TextX gives the x a text is drawn at: equal to the x asked for, the text counts as
  // kept, otherwise as moved.
  for (const HostEvent& e : Host().TakeEvents()) {
    if (e.kind != Kind::Text) continue;
    (Host().BackSurface().TextX(e.x, e.name, e.size) == e.x ? kept : moved).insert(e.name);
  }
  EXPECT_EQ(moved, std::set<std::string>{"HighScore: 9999999"});
  for (const char* text :
       {"SCORE:9999999", "最終決戦", "こうして8765432人の", "1234567人目の制覇者です", "FPS: 0"}) {
    // Without this check a text that was never drawn would pass as one that did not move.
    EXPECT_TRUE(kept.contains(text)) << text;
  }
}

}  // namespace
}  // namespace zephyrion
