// What every pattern boss shares: hit points, shots and bombs, the entrance, and what its
// fall brings (the end of the fight, a hand-over, or a pod's loss).
#include "bosses/boss_pattern.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/bosses/boss_fixture.hpp"

namespace zephyrion {
namespace {

using testing::BossTest;

// Runs one set of checks over a table of bosses. Reach brings a row's boss in through the
// StageProgress triggers, felling a first phase if need be, and each test keeps the result in
// boss_ before it drives ticks with shots, a bomb or a direct write to HitPoints. Gone compares
// the world's reference with boss_, so boss_ must be set first.
constexpr int8_t kNoStageChange = kBossFight;  // the fight goes on

struct PatternBoss {
  const char* name;
  int32_t window;                        // a StageProgress that brings it (or its first phase)
  // Both phases of a fight share one reference: Boss5aRef names TBoss5a and, after its fall,
  // TBoss5b.
  SpriteRef<TSprite> GameWorld::*named;  // the reference that names it
  bool secondPhase;                      // reached by the fall of the first phase
  bool enters;
  // A boss still stands at 0, so 100 hit points take 101 shots.
  int32_t hitPoints;
  int32_t bombDamage;
  int32_t award;
  int8_t stageAfter;
};

void PrintTo(const PatternBoss& boss, std::ostream* out) {
  *out << boss.name;
}

const PatternBoss kBosses[] = {
    {"TBoss2", 75, &GameWorld::Boss2Ref, false, true, 100, 25, 1000, 2},
    {"TBoss3", 157, &GameWorld::Boss3Ref, false, true, 100, 25, 2000, 3},
    {"TBoss4", 200, &GameWorld::Boss4Ref, false, true, 70, 20, 2500, 4},
    {"TBoss4L", 200, &GameWorld::Boss4LRef, false, false, 30, 10, 750, kNoStageChange},
    {"TBoss4R", 200, &GameWorld::Boss4RRef, false, false, 30, 10, 750, kNoStageChange},
    {"TBoss5a", 240, &GameWorld::Boss5aRef, false, true, 80, 25, 1000, kNoStageChange},
    {"TBoss5b", 240, &GameWorld::Boss5aRef, true, false, 40, 15, 2500, 5},
    {"TBoss6a", 305, &GameWorld::Boss6aRef, false, true, 60, 25, 1500, kNoStageChange},
    {"TBoss6b", 305, &GameWorld::Boss6aRef, true, false, 40, 20, 3000, 6},
};

class PatternBossTest : public BossTest, public ::testing::WithParamInterface<PatternBoss> {
 protected:
  // Brings the boss in and returns it; a second phase after the first has fallen.
  TBossPattern* Reach() {
    const PatternBoss& boss = GetParam();
    Bring(boss.window);
    if (boss.secondPhase) {
      // Below zero the boss falls in the next tick without a shot, and its successor takes over
      // the reference, which is why it is looked up again below.
      dynamic_cast<TBossPattern*>((Form().*boss.named).get())->HitPoints = -1;
      Tick();
    }
    auto* reached = dynamic_cast<TBossPattern*>((Form().*boss.named).get());
    EXPECT_TRUE(reached);
    if (reached) {
      EXPECT_EQ(reached->ClassName(), boss.name);
    }
    return reached;
  }

  // A hand-over counts as gone although the reference is not empty. After a fall boss_ is only
  // compared, not read through.
  bool Gone() { return !(Form().*GetParam().named).Names(boss_); }

  TBossPattern* boss_ = nullptr;
};

TEST_P(PatternBossTest, FallsAtTheShotThatTakesItsHitPointsBelowZero) {
  boss_ = Reach();
  ASSERT_TRUE(boss_);
  EXPECT_EQ(boss_->HitPoints, GetParam().hitPoints);
  const int32_t scoreBefore = State().Score;
  int shots = 0;
  // The bound lets one shot too many through: a boss of 30 that survives its 31st shot ends the
  // loop at 32 and fails the count instead of looping forever.
  while (!Gone() && shots <= GetParam().hitPoints + 1) {
    ShootAt(*boss_);
    Tick();
    ++shots;
  }
  EXPECT_EQ(shots, GetParam().hitPoints + 1);
  EXPECT_EQ(State().Score - scoreBefore, GetParam().award);
}

TEST_P(PatternBossTest, FallEndsTheFightOrGoesOnWithIt) {
  boss_ = Reach();
  ASSERT_TRUE(boss_);
  const int8_t linkedBefore = State().LinkedAlive;
  boss_->HitPoints = -1;
  Tick();
  ASSERT_TRUE(Gone());
  if (GetParam().stageAfter == kNoStageChange) {
    EXPECT_EQ(State().Stage, kBossFight);
    EXPECT_EQ(State().BgmTrack, 2);
    EXPECT_NE(State().BossStage, 0);
    // Among the rows without a stage change only the pods do not enter; second phases end the
    // stage.
    if (!GetParam().enters) {
      EXPECT_EQ(State().LinkedAlive, linkedBefore - 1) << "a pod";
    }
  } else {
    EXPECT_EQ(State().Stage, GetParam().stageAfter);
    EXPECT_EQ(State().BossStage, 0);
    EXPECT_EQ(State().StageBanner, 126) << "127, less the tick's own countdown";
    EXPECT_EQ(State().BgmTrack, 1);
    // TBoss4 falls here with its pods unshot, and the count must still drop to 0.
    EXPECT_EQ(State().LinkedAlive, 0);
  }
}

TEST_P(PatternBossTest, TwoShotsInOneTickCostTwoHitPoints) {
  boss_ = Reach();
  ASSERT_TRUE(boss_);
  ShootAt(*boss_, 2);
  Tick();
  EXPECT_EQ(boss_->HitPoints, GetParam().hitPoints - 2);
  for (TPlayerShot* shot : All<TPlayerShot>())
    EXPECT_FALSE(shot->Collidable);
}

TEST_P(PatternBossTest, EveryTickOfABombCostsItsBombDamage) {
  boss_ = Reach();
  ASSERT_TRUE(boss_);
  State().BombBlast = true;
  Tick();
  EXPECT_EQ(boss_->HitPoints, GetParam().hitPoints - GetParam().bombDamage);
  Tick();
  // TBoss6b goes 40, 20, 0 and still stands at 0; a larger bombDamage would fell it before this
  // read.
  EXPECT_EQ(boss_->HitPoints, GetParam().hitPoints - 2 * GetParam().bombDamage);
}

// Empty subclasses give each group its own suite, so their tests run on filtered rows while those
// of PatternBossTest run once for every row.
class EnteringBossTest : public PatternBossTest {};
class StandingBossTest : public PatternBossTest {};

TEST_P(EnteringBossTest, EntersOnePixelPerTickWithoutAttacking) {
  boss_ = Reach();
  ASSERT_TRUE(boss_);
  EXPECT_EQ(boss_->Y, -boss_->Height);
  EXPECT_EQ(boss_->X, (State().ScreenWidth - boss_->Width) / 2.0);
  for (int i = 1; i <= boss_->Height; ++i) {
    Sim().Step({.lag = 1 + i % 40});  // the entrance does not depend on the tick's length
    ASSERT_EQ(boss_->Y, -boss_->Height + i);
    // The attack counter stays 0 even in the step that reaches Y 0; the tick after it is the first
    // to count.
    ASSERT_EQ(boss_->Tick, 0);
  }
  Tick();
  EXPECT_EQ(boss_->Y, 0);
  EXPECT_EQ(boss_->Tick, 1);
}

TEST_P(EnteringBossTest, CanFallDuringItsEntrance) {
  boss_ = Reach();
  ASSERT_TRUE(boss_);
  Tick(10);
  boss_->HitPoints = 0;
  // After 10 ticks the lower edge is at Y 10, so the shot starts at -20, above the playfield, and
  // must still hit.
  ShootAt(*boss_);
  Tick();
  EXPECT_TRUE(Gone());
  EXPECT_EQ(State().Score, GetParam().award);
}

// The pods ride down with the core; the second phases start where the first fell.
TEST_P(StandingBossTest, AttacksFromItsFirstTick) {
  boss_ = Reach();
  ASSERT_TRUE(boss_);
  // The tick in which Reach fells a first phase must leave its successor's counter at 0, or this
  // would read 2.
  Tick();
  EXPECT_EQ(boss_->Tick, 1);
}

std::vector<PatternBoss> Bosses(bool entering) {
  std::vector<PatternBoss> chosen;
  for (const PatternBoss& boss : kBosses) {
    if (boss.enters == entering) chosen.push_back(boss);
  }
  return chosen;
}

auto BossName = [](const auto& test) { return std::string(test.param.name); };

INSTANTIATE_TEST_SUITE_P(Bosses, EnteringBossTest, ::testing::ValuesIn(Bosses(true)), BossName);
INSTANTIATE_TEST_SUITE_P(Bosses, StandingBossTest, ::testing::ValuesIn(Bosses(false)), BossName);
INSTANTIATE_TEST_SUITE_P(Bosses, PatternBossTest, ::testing::ValuesIn(kBosses), BossName);

}  // namespace
}  // namespace zephyrion
