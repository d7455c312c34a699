#include <cmath>
#include <string>
#include <vector>

#include "enemies/enemy01.hpp"
#include "enemies/enemy02.hpp"
#include "enemies/enemy05.hpp"
#include "enemies/enemy06.hpp"
#include "enemies/enemy07.hpp"
#include "enemies/enemy08.hpp"
#include "tests/world/play_test.hpp"

namespace zephyrion::testing {
namespace {

class MotionTest : public PlayTest {
 protected:
  bool OnPlayfield(const TSprite& s) {
    const Rect r = s.BoundsRect();
    return r.Right > 0 && r.Left < State().ScreenWidth && r.Bottom > 0 &&
           r.Top < State().ScreenHeight;
  }
};

TEST_F(MotionTest, ADartFliesThroughTheGunPoint) {
  StartQuietly();
  SpriteRef<TEnemy01> dart = Spawn<TEnemy01>(&Engine());
  const double gunX = State().PlayerGunX;
  const double gunY = State().PlayerGunY;
  while (dart && dart->Y < gunY)
    Tick();
  ASSERT_TRUE(dart);
  const double dropPerTick = 17 * 0.06;
  EXPECT_NEAR(dart->X, gunX, std::abs(dart->Slope) * dropPerTick + 0.01);
}

// A swooper with its parabola chosen: vertex at apexX, 75 px deeper than the playfield.
struct SwoopCase {
  std::string name;
  int32_t arcSide, entrySide;
  float apexX;
  bool seen;      // crosses the playfield where it can be seen
  int lifeTicks;  // about how long it lives (1: removed in its first tick)
  friend void PrintTo(const SwoopCase& c, std::ostream* os) { *os << c.name; }
};

class SwoopTest : public MotionTest, public ::testing::WithParamInterface<SwoopCase> {
 protected:
  TEnemy02* Swooper(int32_t arcSide, int32_t entrySide, float apexX) {
    auto* swooper = Spawn<TEnemy02>(&Engine());
    swooper->ArcSide = arcSide;
    swooper->EntrySide = entrySide;
    swooper->X = entrySide == 0 ? -swooper->Width : State().ScreenWidth;
    swooper->ApexX = apexX;
    swooper->Depth = static_cast<float>(State().ScreenHeight + 75);
    swooper->Curve = swooper->Depth / (static_cast<double>(apexX) * apexX);
    return swooper;
  }
};

TEST_P(SwoopTest, FollowsItsParabolaOfEitherKind) {
  const SwoopCase& c = GetParam();
  StartQuietly();
  SpriteRef<TEnemy02> swooper = Swooper(c.arcSide, c.entrySide, c.apexX);
  EXPECT_EQ(Counted(), 1) << "every swooper counts, seen or not";
  int ticks = 0;
  bool seen = false;
  double lowest = -1e9;
  double lowestAtX = 0;
  while (swooper && ticks < 1000) {
    Tick();
    ++ticks;
    if (!swooper) break;
    seen = seen || OnPlayfield(*swooper.get());
    if (swooper->Y > lowest) {
      lowest = swooper->Y;
      lowestAtX = swooper->X;
    }
  }
  EXPECT_EQ(seen, c.seen);
  EXPECT_NEAR(ticks, c.lifeTicks, 2);
  if (c.lifeTicks == 1) return;
  // The vertex: 150 px beyond the bottom edge, or 150 px above the top.
  const double vertexY = c.arcSide == 1 ? State().ScreenHeight + 150 - 24 : -150;
  EXPECT_NEAR(lowest, vertexY, 1);
  EXPECT_NEAR(lowestAtX, c.apexX, 1.1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SwoopTest,
    ::testing::Values(
        // Across the whole width at 0.06 px/ms: (392 + 24) px in about 416 ticks.
        SwoopCase{"DownAndBackFromTheLeft", 1, 0, 196, true, 416},
        SwoopCase{"DownAndBackFromTheRight", 1, 1, 196, true, 416},
        // Above the playfield it lives, unseen, only while it is near its vertex.
        SwoopCase{"AboveThePlayfieldNearItsVertex", 0, 1, 380, false, 151},
        SwoopCase{"AboveThePlayfieldFarFromItsVertex", 0, 0, 196, false, 1},
        // So steep at its entry edge that it is at once far above the playfield.
        SwoopCase{"VertexAtTheEntryEdge", 1, 0, 1, false, 1}),
    [](const auto& test) { return test.param.name; });

TEST_F(SwoopTest, OppositeEntriesTraceTheSameParabola) {
  StartQuietly();
  const float apexX = (State().ScreenWidth - 24) / 2.0f;  // as far from either entry
  SpriteRef<TEnemy02> left = Swooper(1, 0, apexX);
  SpriteRef<TEnemy02> right = Swooper(1, 1, apexX);
  for (int tick = 0; tick < 300; ++tick) {
    Tick();
    ASSERT_TRUE(left && right);
    EXPECT_NEAR(left->X - apexX, apexX - right->X, 1e-9);
    EXPECT_NEAR(left->Y, right->Y, 1e-6);
  }
}

// Some quantities grow by the tick, not by the millisecond: the same 400 ms at twice the
// frame rate make the weaver fall farther and carry the zigzagger twice as far sideways.
struct FrameRateCase {
  int32_t lag;
  int ticks;
  double weaverFall;   // sum over the ticks of lag x 0.06 x (0.1 + 0.1 k)
  double zigzagShift;  // 2 px a tick
  friend void PrintTo(const FrameRateCase& c, std::ostream* os) { *os << c.lag << "ms"; }
};

class FrameRateTest : public MotionTest, public ::testing::WithParamInterface<FrameRateCase> {};

TEST_P(FrameRateTest, PerTickQuantitiesDependOnTheFrameRate) {
  const FrameRateCase& c = GetParam();
  StartQuietly();
  TEnemy05* weaver = SpawnAt<TEnemy05>(100, 0);
  TEnemy08* zigzag = SpawnAt<TEnemy08>(100, 0);
  zigzag->StepX = 2;
  Sim().Run(c.ticks, {.lag = c.lag});
  EXPECT_NEAR(weaver->Y, c.weaverFall, 1e-6);
  EXPECT_NEAR(zigzag->X - 100, c.zigzagShift, 1e-9);
  EXPECT_NEAR(zigzag->Y, 400 * 0.06, 1e-9) << "its descent is by the millisecond";
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameRateTest,
                         ::testing::Values(FrameRateCase{8, 50, 0.006 * 8 * (50 + 1275), 100},
                                           FrameRateCase{16, 25, 0.006 * 16 * (25 + 325), 50}));

TEST_F(MotionTest, AZigzaggerThatEscapesThroughTheTopIsWorthEighty) {
  StartQuietly();
  SpriteRef<TEnemy08> zigzag = Spawn<TEnemy08>(&Engine());
  double lowest = 0;
  int ticks = 0;
  while (zigzag && ticks < 2000) {
    lowest = std::max(lowest, zigzag->Y);
    EXPECT_GE(zigzag->X, -4.0);
    EXPECT_LE(zigzag->X, State().ScreenWidth - 24 + 4.0);
    Tick();
    ++ticks;
  }
  EXPECT_FALSE(zigzag);
  EXPECT_NEAR(lowest, State().ScreenHeight - 24, 2) << "it bounced off the bottom edge";
  EXPECT_EQ(State().Score, 80);
}

TEST_F(MotionTest, APortalStreamsASpiralForOneSecondAndOutlastsTheBomb) {
  StartQuietly();
  SpriteRef<TEnemy06> portal = Spawn<TEnemy06>(&Engine());
  EXPECT_EQ(portal->X, (State().ScreenWidth - 64) / 2.0);
  const int64_t opened = Sim().Slots();
  auto ticksOpen = [&] { return static_cast<double>(Sim().Slots() - opened); };
  while (All<TEnemy07>().empty() && ticksOpen() < 400)
    Tick();
  EXPECT_NEAR(ticksOpen(), 3000 / 16.67, 2) << "it opens for three seconds first";

  // Each dart leaves 9.23 rad further round than the one before, at 0.18 px/ms.
  Tick(5);
  std::vector<TEnemy07*> darts = All<TEnemy07>();
  ASSERT_EQ(darts.size(), 6u);
  for (size_t i = 1; i < darts.size(); ++i) {
    EXPECT_NEAR(darts[i]->Angle - darts[i - 1]->Angle, 9.23098669932993, 1e-9);
  }
  EXPECT_DOUBLE_EQ(State().Enemy07Phase, darts.back()->Angle);
  TEnemy07& dart = *darts[0];
  const double x = dart.X;
  const double y = dart.Y;
  Tick(3);
  EXPECT_NEAR(dart.X - x, std::cos(dart.Angle) * 0.18 * 50, 1e-9);
  EXPECT_NEAR(dart.Y - y, std::sin(dart.Angle) * 0.18 * 50, 1e-9);

  // The dart emitted in the bomb's own tick moves only from the next one, after the blast.
  Hold(kBombButton);
  EXPECT_EQ(All<TEnemy07>().size(), 1u) << "the bomb takes the darts";
  ASSERT_TRUE(portal) << "but not the portal";
  while (portal && ticksOpen() < 600)
    Tick();
  EXPECT_FALSE(portal);
  EXPECT_NEAR(ticksOpen(), 4000 / 16.67, 2) << "it closes after four seconds";
  EXPECT_GT(All<TEnemy07>().size(), 30u) << "it went on emitting after the bomb";
}

}  // namespace
}  // namespace zephyrion::testing
