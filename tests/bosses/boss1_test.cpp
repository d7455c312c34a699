// The splitting swarm: splits and kills counted over all cells, the end of the stage
// fight at the 19th hit, the lower limit of the final battle, bombs, and the bounces.
#include "bosses/boss1.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/bosses/boss_fixture.hpp"

namespace zephyrion {
namespace {

using testing::BossTest;

class SwarmTest : public BossTest {
 protected:
  // Shoots the oldest cell still alive.
  void ShootACell() {
    for (TBoss1* cell : All<TBoss1>()) {
      if (cell->Dead()) continue;
      ShootAt(*cell);
      return;
    }
    FAIL() << "no cell left";
  }
};

TEST_F(SwarmTest, NineSplitsAndTenKillsEndTheStageFightFor950Points) {
  Bring(25);
  ASSERT_EQ(All<TBoss1>().size(), 1u);
  EXPECT_EQ(State().Stage, kBossFight);
  for (int hit = 1; hit <= 19; ++hit) {
    ShootACell();
    Tick();
    const size_t cells = hit <= 9 ? hit + 1 : 19 - hit;
    ASSERT_EQ(All<TBoss1>().size(), cells) << "after hit " << hit;
    ASSERT_EQ(State().Stage, hit < 19 ? kBossFight : 1) << "after hit " << hit;
    if (hit == 1) {
      for (TBoss1* cell : All<TBoss1>()) {
        EXPECT_TRUE(cell->Y == 0 || cell->Y == State().ScreenHeight - cell->Height)
            << "new cells start on the top or bottom edge";
      }
    }
  }
  EXPECT_EQ(State().Boss1HitCount, 19);
  EXPECT_EQ(State().Score, 950);
  EXPECT_EQ(State().StageBanner, 126) << "127, less the tick's own countdown";
  EXPECT_EQ(State().BgmTrack, 1);
}

TEST_F(SwarmTest, ACellHitByTwoShotsInOneTickCountsBothAndSplitsTwice) {
  Bring(25);
  ShootAt(*All<TBoss1>()[0], 2);
  Tick();
  EXPECT_EQ(State().Boss1HitCount, 2);
  EXPECT_EQ(State().Score, 100);
  EXPECT_EQ(All<TBoss1>().size(), 4u);
}

TEST_F(SwarmTest, BombsDoNotHarmIt) {
  Bring(25);
  State().BombBlast = true;
  Tick(3);
  EXPECT_EQ(All<TBoss1>().size(), 1u);
  EXPECT_EQ(State().Boss1HitCount, 0);
}

// In the final battle's easy route the swarm splits at the first four hits counted over
// the whole game; a game that fought the first boss has used them up.
TEST_F(SwarmTest, TheFinalBattleSwarmSplitsFourTimesAtMostAndEndsNothing) {
  struct Case {
    int32_t hitsBefore;
    int shots;
    size_t cellsAfter;
  };
  for (const Case& c :
       {Case{0, 4, 5}, Case{0, 9, 0}, Case{2, 2, 3}, Case{18, 1, 0}, Case{19, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.hitsBefore << " hits before, " << c.shots << " shots");
    for (TBoss1* cell : All<TBoss1>())
      cell->Kill();
    Tick();
    State().Stage = kOpenRoute;
    State().Boss1HitCount = c.hitsBefore;
    Spawn<TBoss1>(&Engine());
    for (int i = 0; i < c.shots; ++i) {
      ShootACell();
      Tick();
    }
    EXPECT_EQ(All<TBoss1>().size(), c.cellsAfter);
    EXPECT_EQ(State().Stage, kOpenRoute);
    EXPECT_EQ(State().BgmTrack, 1) << "the music stays";
  }
}

TEST_F(SwarmTest, TurnsOnlyBeyondAnEdgeAndTowardsTheInside) {
  struct Case {
    const char* edge;
    double x, y;
    float vx;
    int32_t vdir;
    bool vxPositiveAfter;
    int32_t vdirAfter;
  };
  const GameState& s = State();
  Bring(25);
  TBoss1* cell = All<TBoss1>()[0];
  const double right = s.ScreenWidth - cell->Width + 10;
  const double bottom = s.ScreenHeight - cell->Height + 10;
  for (const Case& c :
       {Case{"right", right, 200, 1.5f, 1, false, 1}, Case{"left", -10, 200, -1.5f, 1, true, 1},
        Case{"bottom", 100, bottom, 1.5f, 1, true, -1}, Case{"top", 100, -10, 1.5f, -1, true, 1},
        Case{"inside, moving left", 100, 200, -1.5f, -1, false, -1}}) {
    SCOPED_TRACE(c.edge);
    cell->X = c.x;
    cell->Y = c.y;
    cell->VX = c.vx;
    cell->VDir = c.vdir;
    Tick();
    EXPECT_EQ(cell->VX > 0, c.vxPositiveAfter);
    EXPECT_EQ(std::fabs(cell->VX), 1.5f);
    EXPECT_EQ(cell->VDir, c.vdirAfter);
  }
}

}  // namespace
}  // namespace zephyrion
