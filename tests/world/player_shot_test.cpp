#include "enemies/enemy01.hpp"
#include "tests/world/play_test.hpp"

namespace zephyrion::testing {
namespace {

class PlayerShotTest : public PlayTest {
 protected:
  explicit PlayerShotTest(bool soundDevice = true) : PlayTest(soundDevice) {}

  // A dart that falls straight down with its corner at (x, y).
  TEnemy01* DartAt(double x, double y) {
    auto* dart = SpawnAt<TEnemy01>(x, y);
    dart->Slope = 0;
    return dart;
  }
};

TEST_F(PlayerShotTest, TwoShotsTouchingOneDartInATickBothScoreIt) {
  Start();
  ShipOutOfHarm();
  // The shots are older than the dart, so both test for hits before the dart is freed.
  SpawnAt<TPlayerShot>(60, 100);
  SpawnAt<TPlayerShot>(66, 104);
  DartAt(60, 90);
  Tick();
  EXPECT_EQ(State().Score, 60);
  EXPECT_EQ(SoundsPlayed("Hit"), 2);
  EXPECT_TRUE(All<TEnemy01>().empty());
}

TEST_F(PlayerShotTest, AStoppedShotShowsItsSparkThenDisappears) {
  Start();
  ShipOutOfHarm();
  SpriteRef<TPlayerShot> shot = SpawnAt<TPlayerShot>(60, 100);
  DartAt(60, 90);
  Tick();
  ASSERT_FALSE(shot->Collidable);
  const double stoppedAt = shot->Y;
  Tick();
  EXPECT_TRUE(shot->HitEffect);
  EXPECT_EQ(shot->Image->Name(), "Hit");
  EXPECT_EQ(shot->Y, stoppedAt) << "the spark stays where the shot stopped";
  // The spark runs from the next tick: 16 patterns at 1/70 pattern per ms, 1120 ms.
  int ticks = 0;
  while (shot && ticks < 100) {
    Tick();
    ++ticks;
  }
  EXPECT_NEAR(ticks, 1120 / 16.67, 1);
}

TEST_F(PlayerShotTest, AShotFiredAtTheTopEdgeIsRemovedAtOnce) {
  Start();
  Ship().Y = 0;
  Tick();  // the ship hugs the top edge and publishes its gun point there
  Hold(kFireButton);
  const auto shots = All<TPlayerShot>();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->Y, -shots[0]->Height) << "it starts above the playfield";
  Tick();
  EXPECT_TRUE(All<TPlayerShot>().empty());
}

class ShotSoundTest : public PlayerShotTest, public ::testing::WithParamInterface<bool> {
 protected:
  ShotSoundTest() : PlayerShotTest(GetParam()) {}
};

// With a sound device the shot stops at the first dart; without one it destroys the
// first and flies on into the second.
TEST_P(ShotSoundTest, WithoutASoundDeviceTheShotFliesOn) {
  const bool sound = GetParam();
  Start();
  ShipOutOfHarm();
  SpriteRef<TPlayerShot> shot = SpawnAt<TPlayerShot>(60, 200);
  DartAt(60, 190);
  DartAt(60, 150);
  Tick(10);
  EXPECT_EQ(All<TEnemy01>().size(), sound ? 1u : 0u);
  EXPECT_EQ(State().Score, sound ? 30 : 60);
  EXPECT_EQ(SoundsPlayed("Hit"), sound ? 1 : 0);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->Collidable, !sound);
  EXPECT_EQ(shot->HitEffect, sound);
  // 0.3 px/ms: one tick of flight before it stopped, or all ten.
  EXPECT_NEAR(shot->Y, sound ? 200 - 0.3 * 17 : 200 - 0.3 * 167, 1);
}

INSTANTIATE_TEST_SUITE_P(SoundDevice, ShotSoundTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "Present" : "Missing"; });

}  // namespace
}  // namespace zephyrion::testing
