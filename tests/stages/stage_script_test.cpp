/*
 * Plays real games to check which enemies the stages bring, in what order and at what pace, and
 * how the spawns move StageProgress until the final battle begins. A test starts a game with a
 * ship that cannot be destroyed, notes the newest sprite id, runs some ticks and compares the
 * sprites with higher ids against the expected classes. The id must be noted before the ticks
 * under test. Spawns come on every thirtieth tick of the ship's own timer, so tests often stop one
 * tick short of a wave to set up its state. StageProgress grows by one for each enemy spawned,
 * which explains the expected sums.
 */
#include <string>
#include <vector>

#include "enemies/enemy01.hpp"
#include "enemies/enemy02.hpp"
#include "enemies/enemy08.hpp"
#include "enemies/enemy09.hpp"
#include "enemies/enemy10.hpp"
#include "enemies/enemy12.hpp"
#include "enemies/enemy13.hpp"
#include "tests/world/play_test.hpp"

namespace zephyrion::testing {
namespace {

constexpr int kWave = 30;  // ticks between spawns

class StageScriptTest : public PlayTest {
 protected:
  // Starts a game by stage-select key (0: from the first stage) with a ship that
  // nothing can destroy, so the spawn rhythm runs undisturbed.
  void StartSafely(int stageKey) {
    Start(stageKey);
    ShipOutOfHarm();
  }
  // The classes of the sprites created since `since`, in creation order.
  std::vector<std::string> SpawnedSince(uint64_t since) {
    std::vector<std::string> names;
    // Ids rise with creation, so a higher id means a later sprite. A sprite that was created and
    // is already gone again is not listed.
    for (TSprite* s : All<TSprite>()) {
      if (s->Id() > since) names.push_back(s->ClassName());
    }
    return names;
  }
  // Gives 0 when there are no sprites.
  uint64_t NewestId() {
    uint64_t newest = 0;
    for (TSprite* s : All<TSprite>())
      newest = std::max(newest, s->Id());
    return newest;
  }
};

TEST_F(StageScriptTest, StageOneSpawnsASwooperAndADartEveryThirtyTicks) {
  StartSafely(1);
  const uint64_t before = NewestId();
  Tick(kWave - 1);
  EXPECT_TRUE(SpawnedSince(before).empty());
  Tick();
  EXPECT_EQ(SpawnedSince(before), (std::vector<std::string>{"TEnemy02", "TEnemy01"}));
  const uint64_t afterFirst = NewestId();
  Tick(kWave);
  EXPECT_EQ(SpawnedSince(afterFirst), (std::vector<std::string>{"TEnemy02", "TEnemy01"}));
}

struct RateCase {
  std::string name;
  int stageKey;
  int8_t stage;
  int32_t progress;  // where the stage select starts it
  // Ticks 30, 60 and 90 each bring a wave, the last one inside the 90 ticks played.
  int32_t afterThreeWaves;
  friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class ProgressRateTest : public StageScriptTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(ProgressRateTest, EachStageRaisesStageProgressAtItsRate) {
  const RateCase& c = GetParam();
  StartSafely(c.stageKey);
  ASSERT_EQ(State().Stage, c.stage);
  ASSERT_EQ(State().StageProgress, c.progress);
  Tick(3 * kWave);
  EXPECT_EQ(State().StageProgress, c.afterThreeWaves);
}

// Stage 4 goes from 205 to 210: one zigzag in each of three waves, plus two for the single pair.
// Stage 5 goes from 245 to 253: four for the formation and four for the splinters.
INSTANTIATE_TEST_SUITE_P(
    Stages, ProgressRateTest,
    ::testing::Values(RateCase{"Stage0Darts", 0, 0, 0, 3}, RateCase{"Stage1Pairs", 1, 1, 30, 36},
                      RateCase{"Stage2Weavers", 2, 2, 80, 83},
                      RateCase{"Stage3ZigzagsAndDarts", 3, 3, 160, 166},
                      // The edge-runner pair comes with the first wave only.
                      RateCase{"Stage4RunnersAndZigzags", 4, 4, 205, 210},
                      // One formation of four, and the first splinter of each in tick 90.
                      RateCase{"Stage5Formation", 5, 5, 245, 253},
                      RateCase{"Stage6Crossers", 6, 6, 310, 319}),
    [](const auto& test) { return test.param.name; });

TEST_F(StageScriptTest, EdgeRunnersComeAgainOnlyWhenThePairIsGone) {
  StartSafely(4);
  Tick(kWave);
  ASSERT_EQ(All<TEnemy09>().size(), 1u);
  ASSERT_EQ(All<TEnemy10>().size(), 1u);
  EXPECT_EQ(State().LinkedAlive, 2);
  EXPECT_TRUE(Form().Enemy09Ref.Names(All<TEnemy09>()[0]));
  EXPECT_TRUE(Form().Enemy10Ref.Names(All<TEnemy10>()[0]));
  Tick(kWave);
  EXPECT_EQ(All<TEnemy09>().size(), 1u);
  EXPECT_EQ(All<TEnemy08>().size(), 2u) << "the zigzags come in every wave";

  // Setting the hit counts stands in for shooting: the next tick removes both runners and takes
  // LinkedAlive from 2 to 0. That tick and the kWave - 1 after it make up one interval, so the
  // next wave finds no pair and brings a new one.
  All<TEnemy09>()[0]->HitCount = 21;
  All<TEnemy10>()[0]->HitCount = 21;
  Tick();
  EXPECT_EQ(State().LinkedAlive, 0);
  EXPECT_TRUE(All<TEnemy09>().empty());
  Tick(kWave - 1);
  EXPECT_EQ(All<TEnemy09>().size(), 1u);
  EXPECT_EQ(All<TEnemy10>().size(), 1u);
  EXPECT_EQ(State().LinkedAlive, 2);
}

TEST_F(StageScriptTest, ANewFormationComesOnlyWhenTheLastOneIsGone) {
  StartSafely(5);
  Tick(kWave);
  std::vector<TEnemy12*> formation = All<TEnemy12>();
  ASSERT_EQ(formation.size(), 4u);
  for (int kind = 1; kind <= 4; ++kind)
    EXPECT_EQ(formation[kind - 1]->Kind, kind);
  EXPECT_EQ(State().LinkedAlive, 4);
  // Three more waves fall due here, and none may add a second formation while LinkedAlive is above
  // 0.
  Tick(3 * kWave);
  EXPECT_EQ(All<TEnemy12>().size(), 4u);

  for (int i = 0; i < 3; ++i)
    formation[i]->HitCount = 8;
  Tick();
  EXPECT_EQ(State().LinkedAlive, 1);
  Tick(kWave);
  EXPECT_EQ(All<TEnemy12>().size(), 1u) << "one runner is still out";
  // Leaving the playfield must free the place just as being shot does. The runner goes before the
  // next wave, so the four counted afterwards are all new.
  formation[3]->X = State().ScreenWidth + 100;  // it leaves the playfield
  Tick(kWave);
  EXPECT_EQ(All<TEnemy12>().size(), 4u);
}

// In the last stage the wave that lifts StageProgress to 350 or more already brings a
// mine and, with no pair alive, an edge-runner pair.
struct MineMarkCase {
  // StageProgress just before the wave. Its three crossers add 3 first: 346 ends at 349, below the
  // mark, while 347 reaches 350 and so gets a mine and a pair as well, ending at 353.
  int32_t before;
  bool mines;
  friend void PrintTo(const MineMarkCase& c, std::ostream* os) { *os << c.before; }
};

class MineMarkTest : public StageScriptTest, public ::testing::WithParamInterface<MineMarkCase> {};

TEST_P(MineMarkTest, TheCrossingWaveBringsTheFirstMine) {
  const MineMarkCase& c = GetParam();
  StartSafely(6);
  Tick(kWave - 1);
  // Set one tick before the wave, so no earlier spawn can change the value under test.
  State().StageProgress = c.before;
  const uint64_t before = NewestId();
  Tick();
  std::vector<std::string> crossers{"TEnemy14", "TEnemy05", "TEnemy11"};
  if (c.mines) {
    for (const char* name : {"TEnemy13", "TEnemy09", "TEnemy10"})
      crossers.push_back(name);
  }
  EXPECT_EQ(SpawnedSince(before), crossers);
  EXPECT_EQ(State().StageProgress, c.before + (c.mines ? 6 : 3));
}

INSTANTIATE_TEST_SUITE_P(Progress, MineMarkTest,
                         ::testing::Values(MineMarkCase{346, false}, MineMarkCase{347, true},
                                           MineMarkCase{349, true}),
                         [](const auto& test) { return std::to_string(test.param.before); });

// The first wave brings a mine and the pair, 350 to 353; the second finds the pair alive and
// brings a mine alone, 354. The crossers no longer come.
TEST_F(StageScriptTest, PastTheMarkOnlyMinesComeWhileThePairLives) {
  StartSafely(6);
  State().StageProgress = 350;
  Tick(kWave);
  const uint64_t before = NewestId();
  Tick(kWave);
  EXPECT_EQ(SpawnedSince(before), (std::vector<std::string>{"TEnemy13"}));
  EXPECT_EQ(State().StageProgress, 354);
}

TEST_F(StageScriptTest, NothingIsSpawnedDuringABossFight) {
  StartSafely(1);
  State().Stage = kBossFight;
  const uint64_t before = NewestId();
  const int32_t progress = State().StageProgress;
  Tick(5 * kWave);
  EXPECT_TRUE(SpawnedSince(before).empty());
  EXPECT_EQ(State().StageProgress, progress);
}

TEST_F(StageScriptTest, ANewShipStartsTheSpawnRhythmAgain) {
  StartSafely(1);
  Tick(kWave - 5);
  ShipFadedIn();
  // An enemy placed on the faded-in ship destroys it. The loop then waits for PlayerRef to name
  // another ship and only compares the old pointer, never reading through it.
  SpawnAt<TEnemy01>(Ship().X, Ship().Y)->Slope = 0;
  TPlayer* first = &Ship();
  while (Form().PlayerRef.get() == first)
    Tick();
  EXPECT_EQ(Ship().SpawnTimer, 0);
  // The new ship needs its own protection, and its timer starts at 0: a count carried over from
  // the old ship would bring a wave before the next 30 ticks are up.
  ShipOutOfHarm();
  const uint64_t before = NewestId();
  Tick(kWave - 1);
  EXPECT_TRUE(SpawnedSince(before).empty());
  Tick();
  EXPECT_EQ(SpawnedSince(before).size(), 2u);
}

struct FinalTriggerCase {
  int32_t progress;
  bool fires;
  friend void PrintTo(const FinalTriggerCase& c, std::ostream* os) { *os << c.progress; }
};

class FinalBattleTriggerTest : public StageScriptTest,
                               public ::testing::WithParamInterface<FinalTriggerCase> {};

TEST_P(FinalBattleTriggerTest, FiresStrictlyInsideItsWindow) {
  const FinalTriggerCase& c = GetParam();
  StartSafely(6);
  State().StageProgress = c.progress;
  // A value other than 0 makes the reset visible, and 10 is far enough from a wave that no spawn
  // changes StageProgress in this tick.
  Ship().SpawnTimer = 10;
  Tick();
  if (c.fires) {
    // 375 is itself outside the window, so the trigger does not fire again in the next tick.
    EXPECT_EQ(State().StageProgress, 375);
    EXPECT_EQ(Ship().SpawnTimer, 0);
    EXPECT_EQ(State().BossStage, 7);
    EXPECT_EQ(State().Stage, kOpenRoute) << "no ship lost: the long route";
  } else {
    EXPECT_EQ(State().StageProgress, c.progress);
    EXPECT_EQ(State().Stage, 6);
  }
}

INSTANTIATE_TEST_SUITE_P(Progress, FinalBattleTriggerTest,
                         ::testing::Values(FinalTriggerCase{375, false},
                                           FinalTriggerCase{376, true}, FinalTriggerCase{384, true},
                                           FinalTriggerCase{385, false}),
                         [](const auto& test) { return std::to_string(test.param.progress); });

TEST_F(StageScriptTest, TheLastStageSelectReachesTheFinalBattleWithItsFirstWave) {
  StartSafely(7);
  ASSERT_EQ(State().StageProgress, 373);
  // 373 is past the mark of 350, so the first wave adds three, and 376 is the lowest value inside
  // the window. The trigger must act in that same tick, as no further one is played.
  Tick(kWave);
  EXPECT_TRUE(InFinalBattle(State().Stage));
  EXPECT_EQ(State().StageProgress, 375) << "the mine and the pair lifted it to 376";
}

}  // namespace
}  // namespace zephyrion::testing
