/*
 * Tests a mine that drifts towards the ship's gun point and bursts when it comes near enough or is
 * shot. MineBeside places a mine so that one tick later its centre is an exact distance from the
 * target, which lets the distance cases probe the limit to half a pixel. The remaining tests cover
 * how long a burst mine lasts, how shots treat it before and after bursting, and the approach of a
 * mine left where it spawned.
 */
#include <string>

#include "enemies/enemy13.hpp"
#include "tests/world/play_test.hpp"

namespace zephyrion::testing {
namespace {

class MineTest : public PlayTest {
 protected:
  // The point the mine measures its distance to: the gun point moved by half the ship.
  double TargetX() { return State().PlayerGunX + 16; }
  double TargetY() { return State().PlayerGunY + 16; }

  // A mine that after its next step has its centre `distance` px to the right of the
  // target, level with it.
  TEnemy13* MineBeside(double distance) {
    TEnemy13* mine = Spawn<TEnemy13>(&Engine());
    // No sideways drift, so the horizontal distance set below still holds after the step.
    mine->Slope = 0;
    mine->X = TargetX() + distance - mine->Width / 2.0;
    // Starts higher by the distance the mine falls in its next step, so it is level with the
    // target when it measures; with a lag of 17 ms that is 2 * 17 * 0.06 = 2.04 px.
    mine->Y = TargetY() - mine->Height / 2.0 - 2 * NextLag() * 0.06;
    return mine;
  }
};

struct BurstCase {
  std::string name;
  double distance;
  bool shipGone;
  bool bursts;
  friend void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }
};

class MineBurstTest : public MineTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(MineBurstTest, BurstsWithinSixtyPixelsOfTheShip) {
  const BurstCase& c = GetParam();
  StartQuietly();
  if (c.shipGone) {
    Ship().Kill();
    Tick();
    ASSERT_FALSE(Form().PlayerRef) << "the last ship is gone; its gun point stays";
  }
  TEnemy13* mine = MineBeside(c.distance);
  Tick();
  EXPECT_EQ(mine->Burst, c.bursts);
  EXPECT_EQ(mine->Image->Name(), c.bursts ? "Enemy13b" : "Enemy13a");
}

// The limit is exclusive: 59.5 px bursts the mine, exactly 60 does not.
INSTANTIATE_TEST_SUITE_P(Distances, MineBurstTest,
                         ::testing::Values(BurstCase{"Close", 30, false, true},
                                           BurstCase{"JustInside", 59.5, false, true},
                                           BurstCase{"AtSixty", 60, false, false},
                                           BurstCase{"JustOutside", 61, false, false},
                                           // The last ship's size still places the target.
                                           BurstCase{"JustInsideAfterTheLastShip", 59.5, true,
                                                     true},
                                           BurstCase{"AtSixtyAfterTheLastShip", 60, true, false}),
                         [](const auto& test) { return test.param.name; });

TEST_F(MineTest, ABurstMineStaysSeventyTicksAndLetsShotsThrough) {
  StartQuietly();
  SpriteRef<TEnemy13> mine = MineBeside(30);
  Tick();
  ASSERT_TRUE(mine->Burst);
  EXPECT_EQ(mine->Width, 36);
  const double x = mine->X;
  const double y = mine->Y;
  SpriteRef<TPlayerShot> shot = SpawnAt<TPlayerShot>(x + 10, y + 10);
  Tick();
  EXPECT_TRUE(shot->Collidable) << "a burst mine does not stop shots";
  // With the tick above this makes 69 ticks since the burst, the last at which the mine still
  // exists; the next one is the 70th.
  Tick(68);
  ASSERT_TRUE(mine);
  EXPECT_EQ(mine->X, x);
  EXPECT_EQ(mine->Y, y);
  Tick();
  EXPECT_FALSE(mine) << "gone 70 ticks after bursting";
  EXPECT_EQ(State().Score, 0);
}

TEST_F(MineTest, AShotBurstsADriftingMineAndStops) {
  StartQuietly();
  // Far outside the 60 px reach, so only the shot can cause the burst.
  TEnemy13* mine = MineBeside(150);
  SpriteRef<TPlayerShot> shot = SpawnAt<TPlayerShot>(mine->X, mine->Y + 4);
  Tick();
  EXPECT_TRUE(mine->Burst);
  EXPECT_FALSE(shot->Collidable);
  EXPECT_EQ(State().Score, 0);
}

TEST_F(MineTest, AStageMineStartsAtTheTopEdgeAndHeadsForTheGunPoint) {
  StartQuietly();
  State().Stage = 6;
  TEnemy13* mine = Spawn<TEnemy13>(&Engine());
  EXPECT_EQ(mine->Y, 0);
  EXPECT_EQ(Counted(), 1);
  // The loop must stop at the burst: mine is a plain pointer, and a burst mine is gone 70 ticks
  // later.
  for (int tick = 0; tick < 300 && !mine->Burst; ++tick)
    Tick();
  EXPECT_TRUE(mine->Burst) << "it drifted into reach of the ship";
}

}  // namespace
}  // namespace zephyrion::testing
