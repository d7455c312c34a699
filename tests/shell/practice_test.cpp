// Practice: a practice start stands where a whole game stands at that boss's trigger (the
// golden replays show it), with the ships and bomb chosen; once the boss is down it offers
// the same again; and a practice game leaves the high score and the table alone.
#include "app/practice.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/kept_games.hpp"
#include "app/replay.hpp"
#include "app/screens/screens.hpp"
#include "bosses/boss_pattern.hpp"
#include "platform/storage.hpp"
#include "tests/support/game_fixture.hpp"

namespace zephyrion {
namespace {

namespace fs = std::filesystem;

// What the trigger of a fight sets, as the game state holds it. LinkedAlive: only the
// stage bosses' triggers set it (their music clears it); the final battle's leaves it as the
// last stage left it.
struct AtTheTrigger {
  int8_t stage, bossStage, bgmTrack;
  std::optional<int8_t> linkedAlive;
  int32_t stageProgress;
  friend bool operator==(const AtTheTrigger&, const AtTheTrigger&) = default;
  friend std::ostream& operator<<(std::ostream& out, const AtTheTrigger& t) {
    return out << "Stage " << int{t.stage} << ", BossStage " << int{t.bossStage} << ", BgmTrack "
               << int{t.bgmTrack} << ", LinkedAlive " << int{t.linkedAlive.value_or(-1)}
               << ", StageProgress " << t.stageProgress;
  }
};

AtTheTrigger Of(const GameState& s) {
  const std::optional<int8_t> linked =
      InFinalBattle(s.Stage) ? std::nullopt : std::optional<int8_t>(s.LinkedAlive);
  return {s.Stage, s.BossStage, s.BgmTrack, linked, s.StageProgress};
}

bool AtFight(const GameState& s, bool finalBattle) {
  return s.Playing && (finalBattle ? InFinalBattle(s.Stage) : s.Stage == kBossFight);
}

// The golden replay played to the tick in which its fight began.
AtTheTrigger GoldenAtTheTrigger(const std::string& name, bool finalBattle) {
  Replay replay = ReadReplay(std::string(ZEPHYRION_GOLDEN_DIR) + "/" + name + ".replay");
  Simulation sim({.dataDir = testing::DataDir(), .seed = replay.seed});
  ReplayPlayback playback(sim.Form(), std::move(replay));
  while (const auto lag = playback.BeforeTick()) {
    sim.Host().RunFrameSlot(*lag);
    playback.AfterFrame();
    if (AtFight(sim.Form().State, finalBattle)) break;
  }
  EXPECT_TRUE(AtFight(sim.Form().State, finalBattle)) << name << " reaches no such fight";
  return Of(sim.Form().State);
}

TEST(PracticeStart, StandsWhereAWholeGameStandsAtTheTriggerWithTheShipsChosen) {
  struct Case {
    PracticeTarget target;
    std::string golden;
  };
  std::vector<Case> cases = {{PracticeTarget::FinalOpen, "final-core"},
                             {PracticeTarget::FinalShield, "final-dark"}};
  for (uint8_t boss = 1; boss <= 6; ++boss)
    cases.push_back({PracticeTarget{boss}, "boss" + std::to_string(boss)});
  for (const Case& c : cases) {
    const bool finalBattle = c.target >= PracticeTarget::FinalOpen;
    const AtTheTrigger golden = GoldenAtTheTrigger(c.golden, finalBattle);
    Simulation sim({.dataDir = testing::DataDir(), .seed = 1});
    sim.Step();
    sim.Form().StartPractice({.target = c.target, .ships = 5, .bomb = false});
    sim.Step();
    const GameState& s = sim.Form().State;
    EXPECT_EQ(Of(s), golden) << PracticeTargetName(c.target);
    EXPECT_EQ(s.Lives, 5);
    EXPECT_FALSE(s.BombReady);
  }
}

class PracticeTest : public testing::GameTest {
 protected:
  PracticeTest()
      : home_(fs::temp_directory_path() / ("practice-" + std::to_string(::getpid()))),
        storage_(home_ / "data", home_ / "config"),
        shelf_(storage_.ReplaysFolder()) {}
  ~PracticeTest() override { fs::remove_all(home_); }

  // Chooses where to practise in Practice (so many steps past the first boss) and starts.
  void PracticeAt(int steps) {
    Host().PressScreenKey(ScreenKey::Practice);
    ASSERT_TRUE(Host().PanelOpen());
    for (int i = 0; i < steps; ++i)
      Host().PressInPanel(PanelInput::Button(PanelKey::Right));
    for (int i = 0; i < 3; ++i)
      Host().PressInPanel(PanelInput::Button(PanelKey::Down));
    Host().PressInPanel(PanelInput::Button(PanelKey::Confirm));
    ASSERT_FALSE(Host().PanelOpen());
  }
  // Fire tapped, sweeping under the boss.
  void Shoot(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      InputStates held;
      held.Set(kFireButton, i % 2 == 0);
      held.Set(i % 120 < 60 ? InputState::Left : InputState::Right);
      Tick(1, held);
    }
  }

  fs::path home_;
  XdgStorage storage_;
  ReplayShelf shelf_;
  Screens screens_{Host(), Form(), storage_, shelf_};
};

TEST_F(PracticeTest, TheBossDownOffersTheSameAgainOrTheTitle) {
  Tick();
  PracticeAt(1);  // the second boss
  Tick();
  EXPECT_EQ(State().Stage, kBossFight);
  for (TBossPattern* boss : All<TBossPattern>())
    boss->HitPoints = -1;
  for (int i = 0; i < 600 && !Host().PanelOpen(); ++i)
    Tick();
  ASSERT_TRUE(Host().PanelOpen()) << "the boss is down: the same again, or the title";
  Host().PressInPanel(PanelInput::Button(PanelKey::Confirm));
  Tick();
  EXPECT_EQ(State().Stage, kBossFight) << "the second boss again";
  EXPECT_EQ(State().Lives, 3);
  Host().PressScreenKey(ScreenKey::Practice);
  EXPECT_FALSE(Host().PanelOpen()) << "nothing opens in a game";
}

TEST_F(PracticeTest, AWonFinalBattleOffersTheSameAgainOrTheTitle) {
  Tick();
  PracticeAt(6);  // the final battle's open route
  Tick();
  ASSERT_TRUE(InFinalBattle(State().Stage));
  Form().Ending(1);
  for (int i = 0; i < 60 && !Host().PanelOpen(); ++i)
    Tick();
  ASSERT_TRUE(Host().PanelOpen()) << "the battle is won: the same again, or the title";
  Host().PressInPanel(PanelInput::Button(PanelKey::Confirm));
  Tick();
  EXPECT_TRUE(InFinalBattle(State().Stage)) << "the final battle again";
}

TEST_F(PracticeTest, APracticeGameIsKeptAsOneAndTouchesNoScore) {
  KeptGames kept(Form(), shelf_, storage_, 1);
  kept.FocusChanged(true);
  Tick();
  PracticeAt(1);  // the second boss
  Shoot(300);
  EXPECT_GT(State().Score, 0);
  Form().StartPractice({.target = PracticeTarget::Title});
  Tick(3);
  EXPECT_FALSE(State().Playing);
  EXPECT_EQ(Form().HighScore, 0) << "practice keeps no high score";
  EXPECT_FALSE(fs::exists(storage_.Describe(StoredItem::HighScore)));
  EXPECT_TRUE(StoredScores(&storage_).Read().empty()) << "nor a row of the table";
  const std::vector<ShelvedReplay> files = shelf_.List();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files[0].name.find("-practice"), std::string::npos) << files[0].name;
  Replay replay = ReadReplay(shelf_.PathOf(files[0].name));
  Simulation watch({.dataDir = testing::DataDir(), .seed = replay.seed});
  ReplayPlayback playback(watch.Form(), std::move(replay));
  watch.PlayBack(playback);
  EXPECT_EQ(playback.Problem(), "");
  EXPECT_TRUE(playback.Finished());
}

}  // namespace
}  // namespace zephyrion
