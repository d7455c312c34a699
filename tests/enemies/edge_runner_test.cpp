#include <string>

#include "enemies/enemy09.hpp"
#include "enemies/enemy10.hpp"
#include "enemies/enemy_shot.hpp"
#include "tests/world/play_test.hpp"

namespace zephyrion::testing {
namespace {

// What tells the two runners apart in these tests.
struct RunnerCase {
  std::string name;
  TEdgeRunner* (*create)(TSprite* root);
  SpriteRef<TSprite> GameWorld::*reference;
  int shotEvery;
  float dirX, dirY;
  friend void PrintTo(const RunnerCase& c, std::ostream* os) { *os << c.name; }
};

template <class T>
TEdgeRunner* Create(TSprite* root) {
  return Spawn<T>(root);
}

const RunnerCase kLeft{"Left", &Create<TEnemy09>, &GameWorld::Enemy09Ref, 30, 2.0f, -0.5f};
const RunnerCase kRight{"Right", &Create<TEnemy10>, &GameWorld::Enemy10Ref, 20, -2.0f, 2.0f};

class EdgeRunnerTest : public PlayTest, public ::testing::WithParamInterface<RunnerCase> {
 protected:
  // A runner in the middle of its edge, named by its reference as the stage script does.
  TEdgeRunner* Runner() {
    TEdgeRunner* runner = GetParam().create(&Engine());
    runner->Y = 100;
    Form().*GetParam().reference = runner;
    return runner;
  }
  // A player shot that the runner finds on itself when it next tests for hits.
  void ShootAt(const TEdgeRunner& runner) {
    SpawnAt<TPlayerShot>(runner.AbsoluteX() + 8, runner.AbsoluteY() + 8);
  }
};

TEST_P(EdgeRunnerTest, TheTwentyFirstHitDestroysItForTwoHundred) {
  StartQuietly();
  SpriteRef<TEdgeRunner> runner = Runner();
  EXPECT_EQ(State().LinkedAlive, 2);
  EXPECT_EQ(Counted(), 1);
  for (int hit = 1; hit <= 20; ++hit) {
    ShootAt(*runner.get());
    Tick();
  }
  ASSERT_TRUE(runner);
  EXPECT_EQ(runner->HitCount, 20);
  EXPECT_EQ(State().Score, 0);
  ShootAt(*runner.get());
  Tick();
  EXPECT_FALSE(runner);
  EXPECT_EQ(State().Score, 200);
  EXPECT_EQ(State().LinkedAlive, 1);
}

TEST_P(EdgeRunnerTest, LeavingAtItsTwentyFirstHitCountsOutTwice) {
  StartQuietly();
  SpriteRef<TEdgeRunner> runner = Runner();
  runner->HitCount = 20;
  runner->Y = State().ScreenHeight + 50;  // its next step takes it past the exit
  ShootAt(*runner.get());
  Tick();
  EXPECT_FALSE(runner);
  EXPECT_EQ(State().Score, 200);
  EXPECT_EQ(State().LinkedAlive, 0);
}

TEST_P(EdgeRunnerTest, FiresThroughItsReferenceAndUnderItselfOnceThatRunnerIsGone) {
  const RunnerCase& c = GetParam();
  StartQuietly();
  SpriteRef<TEdgeRunner> older = Runner();
  SpriteRef<TEdgeRunner> newer = Runner();  // the reference now names this one
  Tick(c.shotEvery);
  // Both fired in the same tick, and both bullets start at the newest runner.
  EXPECT_EQ(newer->Count(), 2);
  EXPECT_EQ(older->Count(), 0);
  for (TEnemyShot* shot : All<TEnemyShot>()) {
    EXPECT_EQ(shot->DirX, c.dirX);
    EXPECT_EQ(shot->DirY, c.dirY);
  }

  newer->Kill();
  Tick(c.shotEvery);
  ASSERT_FALSE(newer);
  ASSERT_EQ(older->Count(), 1) << "the older runner fires under itself";
  auto* own = dynamic_cast<TEnemyShot*>(older->Child(0));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->DirX, c.dirX) << "and its bullet flies the way its side's bullets fly";
  EXPECT_EQ(own->DirY, c.dirY);
  const double startX = own->X;
  const double startY = own->Y;
  Tick(3);
  const double ms = 50;  // three ticks at 60 Hz
  EXPECT_NEAR(own->X - startX, c.dirX * 0.06 * ms, 0.2);
  EXPECT_NEAR(own->Y - startY, c.dirY * 0.06 * ms, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Sides, EdgeRunnerTest, ::testing::Values(kLeft, kRight),
                         [](const auto& test) { return test.param.name; });

TEST_F(PlayTest, TheBombDestroysBothRunnersForTwoHundredEach) {
  StartQuietly();
  Form().Enemy09Ref = Spawn<TEnemy09>(&Engine());
  Form().Enemy10Ref = Spawn<TEnemy10>(&Engine());
  Tick(5);
  Hold(kBombButton);
  EXPECT_TRUE(All<TEdgeRunner>().empty());
  EXPECT_EQ(State().Score, 400);
  EXPECT_EQ(State().LinkedAlive, 0);
}

TEST_F(PlayTest, ABulletFiredAboveTheTopEdgeIsRemovedAtOnce) {
  StartQuietly();
  Form().Enemy10Ref = Spawn<TEnemy10>(&Engine());  // starts just above the top edge
  Tick(20);
  EXPECT_TRUE(All<TEnemyShot>().empty());
}

}  // namespace
}  // namespace zephyrion::testing
