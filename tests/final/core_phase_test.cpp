// The core phase of the open route: the masked core with its mask bombs and its death,
// and the last core with its bounces, winds and stars.
#include <gtest/gtest.h>

#include <vector>

#include "bosses/boss_shot.hpp"
#include "final/final.hpp"
#include "final/last_center.hpp"
#include "final/maskbom.hpp"
#include "final/star.hpp"
#include "final/wind.hpp"
#include "tests/final/final_battle.hpp"

namespace zephyrion {
namespace {

// Cores are put in place by hand, under the last base and named by State().FinalCore. That
// reference holds one core at a time, so a test that makes both leaves it naming the second, while
// the first lives on as a sprite.
class CorePhaseTest : public testing::FinalBattleTest {
 protected:
  // The open route with the dark gone and no ship, ready for a core put in place.
  void SetUp() override {
    ReachFinalBattle(6);
    RemoveShip();
    Dark()->Kill();
    Tick();
  }
  TLastCenter& MaskedCore() {
    auto* core = Spawn<TLastCenter>(&LastBase());
    State().FinalCore = core;
    return *core;
  }
  TFinal& LastCore() {
    auto* core = Spawn<TFinal>(&LastBase());
    State().FinalCore = core;
    return *core;
  }
};

TEST_F(CorePhaseTest, AnUntouchedMaskedCoreStartsDyingWithItsEleventhBomb) {
  const TLastCenter& core = MaskedCore();
  EXPECT_EQ(core.Width, core.Image->PatternWidth());
  EXPECT_EQ(core.Height, core.Image->PatternHeight());
  EXPECT_EQ(core.X, (State().ScreenWidth - core.Width) / 2.0);
  int bombs = 0;
  // CountNew reports what has appeared since its previous call, so this call discards the result
  // to set the starting point for the loop.
  CountNew<TMaskbom>();
  for (int tick = 1; tick <= 11 * 400; ++tick) {
    Tick();
    bombs += CountNew<TMaskbom>();
    if (tick % 400 == 0) {
      EXPECT_EQ(bombs, tick / 400);
    }
    // Checks both directions in every tick: the core must not be dying through tick 4399 and must
    // be dying at tick 4400.
    ASSERT_EQ(core.Dying, tick == 11 * 400) << tick;
  }
  EXPECT_EQ(core.HitPoints, -10);
  EXPECT_EQ(core.FrameCount, 5);
  // At one bomb per 400 ticks, 200 ticks would bring none anyway; it is the timer still standing
  // at 0 that shows the freeze.
  Tick(200);
  EXPECT_EQ(core.BombTimer, 0) << "frozen while the core dies";
  EXPECT_EQ(CountNew<TMaskbom>(), 0);
}

// Four patterns of 750 ms, then nothing until the step holds at 4: then the last core.
TEST_F(CorePhaseTest, TheMaskedCoreShattersOverFourPatternsAndGivesWayToTheLastCore) {
  SpriteRef<TLastCenter> core = &MaskedCore();
  core->HitPoints = -1;
  Tick();
  ASSERT_TRUE(core->Dying);
  // Clears the count, so the check after the loop sees only the sounds played while the core
  // shatters.
  SoundsPlayed("BossBom");
  int64_t elapsed = 0;
  while (core && elapsed < 5000) {
    // Read before the tick, because it is the lag of the slot about to run; elapsed then matches
    // the time the core has added up.
    const int32_t lag = Simulation::DefaultLag(Sim().Slots() + 1);
    if (elapsed < 3750) {
      // The position advances by one per 750 ms, so at 1500 ms it is 2.
      EXPECT_NEAR(core->FramePos, elapsed / 750.0, 1e-9) << elapsed << " ms";
    }
    if (elapsed >= 3000) {
      EXPECT_GE(core->FramePos, 4 - 1e-9) << "pattern 4 does not exist";
    }
    Tick();
    elapsed += lag;
  }
  EXPECT_GE(elapsed, 3750);
  // The core goes in the first tick that brings the total to 3750 ms or more, that is 5 steps of
  // 750, so it can overshoot by at most one 17 ms tick.
  EXPECT_LE(elapsed, 3750 + 17);
  EXPECT_EQ(SoundsPlayed("BossBom"), 1);
  const TFinal* last = One<TFinal>();
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(State().FinalCore.Names(last));
  EXPECT_EQ(last->Parent(), &LastBase());
  EXPECT_EQ(last->HitPoints, 40);
  EXPECT_EQ(last->Y, 100) << "made in the core's last tick, not moved yet";
}

TEST_F(CorePhaseTest, AStoppedMaskBombBurstsInFiveFansOfSeven) {
  TLastCenter& core = MaskedCore();
  SpriteRef<TMaskbom> bomb = Spawn<TMaskbom>(&core);
  EXPECT_EQ(bomb->Y, core.Height - bomb->Height);
  EXPECT_EQ(bomb->X, (core.Width - bomb->Width) / 2.0);
  Tick(10);
  EXPECT_EQ(bomb->Y, core.Height - bomb->Height + 10) << "a pixel per tick";
  ShotAt(bomb->AbsoluteX(), bomb->AbsoluteY() + bomb->Height - 2);
  Tick();
  ASSERT_EQ(bomb->Falling, 0) << "the shot stopped it";
  const double stoppedY = bomb->Y;
  std::vector<int> fans;
  CountNew<TBossShot>();
  for (int tick = 1; bomb && tick <= 50; ++tick) {
    EXPECT_FALSE(bomb->Collidable);
    Tick();
    const int fired = CountNew<TBossShot>();
    if (fired > 0) fans.push_back(tick);
    if (fired > 0) {
      EXPECT_EQ(fired, 7);
    }
  }
  // BurstTimer 8, 16 ... 40, counting the tick in which it stopped as 1.
  EXPECT_EQ(fans, (std::vector<int>{7, 15, 23, 31, 39}));
  EXPECT_FALSE(bomb) << "gone after the fifth fan";
  // The bomb fires the shots, but their parent is the core.
  for (const TBossShot* shot : All<TBossShot>())
    EXPECT_EQ(shot->Parent(), &core);
  // The shared spawn fields keep the values of the last fan after the bomb is gone; SpawnParam
  // holds the height at which it stopped.
  EXPECT_EQ(State().SpawnKind, 7);
  EXPECT_EQ(State().SpawnParam, stoppedY);
}

TEST_F(CorePhaseTest, ABombClearsMaskBombsWindsAndStarsAndWoundsBothCores) {
  TLastCenter& masked = MaskedCore();
  SpriteRef<TMaskbom> bomb = Spawn<TMaskbom>(&masked);
  TFinal& last = LastCore();
  // Long enough for both kinds to exist: stars come at StarTimer 1 and 31, and the first wind
  // arrives in between.
  Tick(31);
  ASSERT_FALSE(All<TWind>().empty());
  ASSERT_FALSE(All<TStar>().empty());
  const int32_t maskedBefore = masked.HitPoints, lastBefore = last.HitPoints;
  BombWithoutShip();
  EXPECT_FALSE(bomb);
  EXPECT_TRUE(All<TWind>().empty());
  EXPECT_TRUE(All<TStar>().empty());
  EXPECT_EQ(masked.HitPoints, maskedBefore - 10);
  EXPECT_EQ(last.HitPoints, lastBefore - 8);
}

TEST_F(CorePhaseTest, TheLastCoreSurvivesAtZeroAndTheNextHitWinsTheGame) {
  TFinal& core = LastCore();
  // Zero is still alive; only a value below it ends the battle, so the next hit, down to -1, wins.
  core.HitPoints = 0;
  Tick(5);
  EXPECT_TRUE(State().Playing);
  const int32_t conquerors = Form().ConquerorCount, perfect = Form().PerfectCount;
  ShotAt(core.X + 20, core.Y + 40);
  Tick();
  EXPECT_EQ(core.HitPoints, -1);
  EXPECT_TRUE(Form().ShowingClear());
  EXPECT_EQ(Form().ConquerorCount, conquerors + 1);
  EXPECT_EQ(Form().PerfectCount, perfect + 1) << "a perfect clear";
}

TEST_F(CorePhaseTest, TheLastCoreBouncesOffTheEdges) {
  TFinal& core = LastCore();
  const GameState& s = State();
  core.Y = 2;
  core.SpeedY = -3;
  Tick();
  EXPECT_EQ(core.SpeedY, 3) << "off the top: falling again";
  // Off the top the sideways speed is chosen anew within this range, so the test can check only
  // its limits; the other bounces have exact results.
  EXPECT_GE(core.SpeedX, -3.0F);
  EXPECT_LE(core.SpeedX, 2.99F);
  core.Y = s.ScreenHeight - core.Height - 1;
  core.SpeedY = 3;
  Tick();
  EXPECT_EQ(core.SpeedY, -1) << "off the bottom: climbing straight up";
  EXPECT_EQ(core.SpeedX, 0);
  // Moves the core well away from the top and bottom, so that only the side edge can act on it.
  core.Y = 200;
  core.X = 1;
  core.SpeedX = -2;
  Tick();
  EXPECT_EQ(core.SpeedX, 2) << "off a side: reflected";
}

TEST_F(CorePhaseTest, EachShowerHasSeventeenStarsUpToStarTimer481) {
  TFinal& core = LastCore();
  std::vector<int32_t> starTimes;
  CountNew<TStar>();
  // A shower cycle lasts 800 ticks; 31 more reach the first two stars of the next one, at
  // StarTimer 1 and 31.
  for (int tick = 0; tick < 800 + 31; ++tick) {
    Tick();
    if (CountNew<TStar>() > 0) starTimes.push_back(core.StarTimer);
  }
  std::vector<int32_t> expected;
  // From 1 to 481 in steps of 30 gives 480 / 30 + 1 = 17 stars.
  for (int32_t t = 1; t <= 481; t += 30)
    expected.push_back(t);
  expected.push_back(1);  // the next shower
  expected.push_back(31);
  EXPECT_EQ(starTimes, expected);
  EXPECT_EQ(expected.size(), 17u + 2);
  State().StarSpeed = 0;
  Tick();
  EXPECT_EQ(State().StarSpeed, 0.0125F) << "a drift divisor of 0 is replaced";
  for (const TStar* star : All<TStar>())
    EXPECT_GT(star->Drift, 0);
}

TEST_F(CorePhaseTest, TheWindsTurnBackAndShrinkEveryThousandTicks) {
  TFinal& core = LastCore();
  ASSERT_TRUE(TickUntil([&] { return core.WindTimer == 999; }, 1000));
  ASSERT_TRUE(State().WindFlip);
  const auto winds = All<TWind>();
  // One wind every 20 ticks: those of ticks 20, 40 ... 980 make 49, and the 50th would fall on the
  // turning tick 1000.
  ASSERT_EQ(winds.size(), 49u);
  for (const TWind* wind : winds)
    EXPECT_EQ(wind->Image->Name(), "BossShot");
  // The newest wind has had the least time to grow, so it is the quickest to shrink back to the
  // centre.
  SpriteRef<TWind> young = winds.back();
  const float radius = young->Radius, angle = young->Angle;
  Tick();
  EXPECT_FALSE(State().WindFlip);
  EXPECT_EQ(core.WindTimer, 0);
  EXPECT_EQ(All<TWind>().size(), 49u) << "the wind of the turning tick never shows";
  ASSERT_TRUE(young);
  EXPECT_FLOAT_EQ(young->Radius, radius - 1.0F / 6);
  EXPECT_GT(young->Angle, angle) << "turning the other way";
  // Brings the first wind made after the turn; it grows outwards with the other image while the
  // older ones are still shrinking.
  Tick(20);
  const TWind& fresh = *All<TWind>().back();
  EXPECT_EQ(fresh.Image->Name(), "BossShot2");
  EXPECT_EQ(fresh.Flip, 0);
  EXPECT_GT(fresh.Radius, 1.0F);
  ASSERT_TRUE(TickUntil([&] { return !young; }, 100)) << "shrunk back to the centre";
}

}  // namespace
}  // namespace zephyrion
