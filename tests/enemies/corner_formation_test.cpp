/*
 * Tests a formation of four runners, each told apart by the kind put in the shared state before it
 * is spawned, and the splinters they drop. The parameterised suite checks the moment, place and
 * direction of one drop for each kind. The other tests follow the alive counter and the score
 * through the three ways a runner can end: leaving the playfield, taking eight hits, or being
 * bombed.
 */
#include <string>

#include "enemies/enemy12.hpp"
#include "tests/world/play_test.hpp"

namespace zephyrion::testing {
namespace {

class CornerFormationTest : public PlayTest {
 protected:
  TEnemy12* Runner(int32_t kind) {
    // The kind travels through the shared state because Spawn is given only the root, so it has to
    // be set before the call.
    State().SpawnKind = kind;
    return Spawn<TEnemy12>(&Engine());
  }
};

struct SplinterCase {
  int32_t kind;
  const char* image;
  int dx, dy;  // direction of flight
  friend void PrintTo(const SplinterCase& c, std::ostream* os) { *os << c.kind; }
};

class SplinterTest : public CornerFormationTest,
                     public ::testing::WithParamInterface<SplinterCase> {};

TEST_P(SplinterTest, FliesAcrossThePlayfieldAwayFromItsDroppersEdge) {
  const SplinterCase& c = GetParam();
  StartQuietly();
  TEnemy12* runner = Runner(c.kind);
  // The drop is due in tick 60: nothing after 59 ticks, one splinter after the next, still exactly
  // where the runner is.
  Tick(59);
  EXPECT_TRUE(All<TEnemy12s>().empty());
  Tick();
  const auto splinters = All<TEnemy12s>();
  ASSERT_EQ(splinters.size(), 1u);
  TEnemy12s& splinter = *splinters[0];
  EXPECT_EQ(splinter.Image->Name(), c.image);
  EXPECT_EQ(splinter.X, runner->AbsoluteX());
  EXPECT_EQ(splinter.Y, runner->AbsoluteY());
  EXPECT_EQ(Counted(), 2);

  const double startX = splinter.X;
  const double startY = splinter.Y;
  Tick(3);
  const double travel = 0.12 * 50;  // 0.12 px/ms for three ticks at 60 Hz
  EXPECT_NEAR(splinter.X - startX, c.dx * travel, 1e-9);
  EXPECT_NEAR(splinter.Y - startY, c.dy * travel, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SplinterTest,
                         ::testing::Values(SplinterCase{1, "Enemy12-4", 1, 0},
                                           SplinterCase{2, "Enemy12-1", 0, 1},
                                           SplinterCase{3, "Enemy12-2", -1, 0},
                                           SplinterCase{4, "Enemy12-3", 0, -1}),
                         [](const auto& test) { return std::to_string(test.param.kind); });

TEST_F(CornerFormationTest, EachRunnerCountsOutWhenItLeavesAndNoneScores) {
  StartQuietly();
  for (int32_t kind = 1; kind <= 4; ++kind)
    Runner(kind);
  EXPECT_EQ(State().LinkedAlive, 4);
  int ticks = 0;
  while (!All<TEnemy12>().empty() && ticks < 700) {
    const auto before = All<TEnemy12>().size();
    Tick();
    ++ticks;
    EXPECT_EQ(State().LinkedAlive, static_cast<int>(All<TEnemy12>().size())) << ticks;
    // The sizes are unsigned, so a growing list would wrap to a huge difference and fail here as
    // well as two runners leaving in one tick.
    EXPECT_LE(before - All<TEnemy12>().size(), 1u);
  }
  EXPECT_TRUE(All<TEnemy12>().empty()) << "every runner ran to the end of its edge";
  EXPECT_EQ(State().Score, 0);
}

TEST_F(CornerFormationTest, TheEighthHitDestroysARunnerFor170) {
  StartQuietly();
  SpriteRef<TEnemy12> runner = Runner(3);  // climbs the right edge
  for (int hit = 1; hit <= 8; ++hit) {
    ASSERT_TRUE(runner);
    SpawnAt<TPlayerShot>(runner->X + 8, runner->Y + 4);
    Tick();
  }
  EXPECT_FALSE(runner);
  EXPECT_EQ(State().Score, 170);
  // Only one runner was spawned, yet three are left: the counter stands for a full formation of
  // four, not for the runners a test happens to create.
  EXPECT_EQ(State().LinkedAlive, 3);
}

TEST_F(CornerFormationTest, TheBombDestroysTheFormationWithoutScore) {
  StartQuietly();
  for (int32_t kind = 1; kind <= 4; ++kind)
    Runner(kind);
  Tick(60);
  ASSERT_EQ(All<TEnemy12s>().size(), 4u);
  Hold(kBombButton);
  EXPECT_TRUE(All<TEnemy12>().empty());
  EXPECT_TRUE(All<TEnemy12s>().empty());
  EXPECT_EQ(State().LinkedAlive, 0);
  EXPECT_EQ(State().Score, 0);
}

}  // namespace
}  // namespace zephyrion::testing
