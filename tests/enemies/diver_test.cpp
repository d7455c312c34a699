#include <string>

#include "enemies/enemy11.hpp"
#include "tests/world/play_test.hpp"

namespace zephyrion::testing {
namespace {

class DiverTest : public PlayTest {
 protected:
  TEnemy11* Diver() {
    TEnemy11* diver = Spawn<TEnemy11>(&Engine());
    diver->X = 100;
    return diver;
  }
  // Ticks until the diver has turned; returns the ticks it took.
  int TickUntilTurned(const TEnemy11& diver) {
    int ticks = 0;
    while (diver.Z() != -1 && ticks < 200) {
      Tick();
      ++ticks;
    }
    return ticks;
  }
};

TEST_F(DiverTest, SlowsToAStopThenClimbsFromTheBottomEdge) {
  StartQuietly();
  SpriteRef<TEnemy11> diver = Diver();
  const double startY = diver->Y;
  double deepest = startY;
  int ticks = 0;
  while (diver->Z() != -1 && ticks < 200) {
    deepest = std::max(deepest, diver->Y);
    Tick();
    ++ticks;
  }
  // From 0.3 px/ms to a stop in about 833 ms and 125 px.
  EXPECT_NEAR(ticks, 833 / 16.67, 2);
  EXPECT_NEAR(deepest - startY, 125, 4);
  EXPECT_EQ(diver->Y, State().ScreenHeight);
  EXPECT_EQ(diver->Image->Name(), "Enemy11S");
  EXPECT_EQ(diver->Width, 28);
  EXPECT_EQ(diver->Height, 28);

  double previous = diver->Y;
  ticks = 0;
  while (diver && ticks < 200) {
    Tick();
    ++ticks;
    if (diver) {
      EXPECT_NEAR(previous - diver->Y, 0.3 * 16.67, 0.35);
      previous = diver->Y;
    }
  }
  EXPECT_NEAR(ticks, (State().ScreenHeight + 28) / (0.3 * 16.67), 2) << "it climbs out";
}

TEST_F(DiverTest, TheSixthHitBeforeTheTurnDestroysItFor150) {
  StartQuietly();
  SpriteRef<TEnemy11> diver = Diver();
  for (int hit = 1; hit <= 6; ++hit) {
    ASSERT_TRUE(diver) << hit;
    SpawnAt<TPlayerShot>(diver->X + 6, diver->Y + 2);
    Tick();
    EXPECT_EQ(State().Score, hit == 6 ? 150 : 0) << hit;
  }
  EXPECT_FALSE(diver);
}

// After its turn a shot older than the diver reaches it first and destroys it outright,
// without score; a newer shot is found by the diver's own test first and only counts as
// a hit.
struct TurnedCase {
  std::string name;
  bool shotIsOlder;
  bool destroyed;
  friend void PrintTo(const TurnedCase& c, std::ostream* os) { *os << c.name; }
};

class TurnedDiverTest : public DiverTest, public ::testing::WithParamInterface<TurnedCase> {};

TEST_P(TurnedDiverTest, AShotThatReachesItFirstDestroysItUnscored) {
  const TurnedCase& c = GetParam();
  StartQuietly();
  // An older shot waits out of the way until the diver has turned.
  SpriteRef<TPlayerShot> shot = c.shotIsOlder ? SpawnAt<TPlayerShot>(300, 400) : nullptr;
  SpriteRef<TEnemy11> diver = Diver();
  while (diver->Z() != -1) {
    if (shot) shot->Y = 400;
    Tick();
  }
  Tick();
  if (!shot) shot = SpawnAt<TPlayerShot>(0, 0);
  shot->X = diver->X + 6;
  shot->Y = diver->Y;
  Tick();
  EXPECT_EQ(!diver, c.destroyed);
  EXPECT_EQ(State().Score, 0);
  EXPECT_FALSE(shot->Collidable);
}

INSTANTIATE_TEST_SUITE_P(Order, TurnedDiverTest,
                         ::testing::Values(TurnedCase{"OlderShot", true, true},
                                           TurnedCase{"NewerShot", false, false}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace zephyrion::testing
