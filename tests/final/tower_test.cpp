// The tower of the fourth last boss on the open route: twenty shots rise, turn as one
// rigid hand about the pivot and are cleared when the outermost passes the right edge.
#include "final/tower.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "final/last_boss4.hpp"
#include "tests/final/final_battle.hpp"

namespace zephyrion {
namespace {

class TowerTest : public testing::FinalBattleTest {
 protected:
  // The open route from the moment its bosses appear, without a ship.
  void OpenTheField() {
    ReachFinalBattle(6);
    RemoveShip();
    ASSERT_TRUE(TickUntil([&] { return State().LastIHit; }, 1000));
    boss_ = dynamic_cast<TLastBoss4*>(Form().Boss4Ref.get());
    ASSERT_NE(boss_, nullptr);
  }
  std::vector<Ttowershot*> Shots() { return All<Ttowershot>(); }
  bool TickUntilTimer(int32_t timer) {
    return TickUntil([&] { return boss_->Timer == timer; }, 1000);
  }

  TLastBoss4* boss_ = nullptr;
};

TEST_F(TowerTest, TwentyShotsRiseAndTurnAtRadiiOneToFourHundredSeventySix) {
  OpenTheField();
  const int32_t right = State().ScreenWidth;
  EXPECT_EQ(boss_->X, right - boss_->Width);
  EXPECT_EQ(boss_->Y, 200 - boss_->Height);
  ASSERT_TRUE(TickUntilTimer(25));
  ASSERT_EQ(Shots().size(), 1u);
  const Ttowershot& first = *Shots().front();
  EXPECT_EQ(first.X, right - first.Width) << "created at the pivot";
  EXPECT_EQ(first.Y, 200 - first.Height);
  EXPECT_EQ(first.Z(), -1);
  BombWithoutShip();
  EXPECT_EQ(Shots().size(), 1u) << "bombs leave the tower alone";
  ASSERT_TRUE(TickUntilTimer(500));
  EXPECT_EQ(Shots().size(), 20u) << "the twentieth comes at Timer 500";
  EXPECT_TRUE(Form().TowerRelease);
  Tick();  // the shots rise once more; then the boss lets go
  EXPECT_FALSE(Form().TowerRelease);
  Tick();
  std::vector<float> radii;
  for (const Ttowershot* shot : Shots())
    radii.push_back(shot->Radius);
  std::sort(radii.begin(), radii.end());
  ASSERT_EQ(radii.size(), 20u);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(radii[i], 1 + 25 * i);
  // One rigid hand: every shot at the same angle, turned 0.0006 rad per ms.
  const float angle = Shots().front()->Angle;
  for (const Ttowershot* shot : Shots())
    EXPECT_EQ(shot->Angle, angle);
  EXPECT_NEAR(angle, -1.5707964 - 0.0006 * 17, 0.0006 * 1.01);
  Tick(25);
  EXPECT_EQ(Shots().size(), 20u) << "no new shots while the tower turns";
}

// The sweep ends in the tick in which the outermost shot passes ScreenWidth + Width; the
// boss clears the shots and begins anew in that same tick.
TEST_F(TowerTest, TheSweepEndsWhenTheOutermostShotPassesTheRightEdge) {
  OpenTheField();
  ASSERT_TRUE(TickUntilTimer(502));
  const double limit = State().ScreenWidth + Shots().front()->Width;
  int ticks = 0;
  while (!Shots().empty() && ticks < 1000) {
    const std::vector<Ttowershot*> shots = Shots();
    const Ttowershot* outermost = *std::max_element(
        shots.begin(), shots.end(),
        [](const Ttowershot* a, const Ttowershot* b) { return a->Radius < b->Radius; });
    ASSERT_LE(outermost->X, limit) << "the sweep should have ended";
    // Where the outermost shot will be after the coming tick.
    const int32_t lag = Simulation::DefaultLag(Sim().Slots() + 1);
    const float angle = static_cast<float>(outermost->Angle - lag * (0.01 * 0.06));
    const double nextX = std::cos(static_cast<double>(angle)) * outermost->Radius +
                         (State().ScreenWidth - outermost->Width);
    Tick();
    ++ticks;
    EXPECT_EQ(Shots().empty(), nextX > limit) << "tick " << ticks;
  }
  EXPECT_TRUE(Shots().empty());
  EXPECT_TRUE(Form().TowerRelease);
  EXPECT_EQ(boss_->Timer, 0) << "a new cycle";
  ASSERT_TRUE(TickUntilTimer(25));
  EXPECT_EQ(Shots().size(), 1u);
}

TEST_F(TowerTest, TheBossesDeathClearsTheTower) {
  OpenTheField();
  ASSERT_TRUE(TickUntilTimer(100));
  ASSERT_EQ(Shots().size(), 4u);
  boss_->HitPoints = -1;
  Tick();
  EXPECT_TRUE(Shots().empty());
  EXPECT_FALSE(Form().Boss4Ref);
}

}  // namespace
}  // namespace zephyrion
