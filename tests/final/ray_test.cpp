// The hazard rays: where they start, where they aim from, what they do to the ship, and
// what removes them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "final/hazard_ray.hpp"
#include "tests/final/final_battle.hpp"

namespace zephyrion {
namespace {

// Makes each ray beneath the last base for a chosen gun point and holds it against its row in
// kRays, the table all the tests draw on. Every test begins on the open route with a ship that
// cannot be hit until the test allows it. Fire settles the aim; the tests then read the ray at
// once or move it to a known place and tick.
class RayTest : public testing::FinalBattleTest {
 protected:
  void SetUp() override { ReachFinalBattle(6); }

  // A ray made while the gun point is at (gunX, gunY).
  THazardRay* Fire(const std::function<THazardRay*(TSprite*)>& make, double gunX, double gunY) {
    // Set before make runs: the tests read SpeedX without a tick in between, so the aim is taken
    // during creation.
    State().PlayerGunX = gunX;
    State().PlayerGunY = gunY;
    return make(&LastBase());
  }
};

struct RayCase {
  std::string name;
  std::function<THazardRay*(TSprite*)> make;
  double startX;
  double startBottom;  // start Y plus Height, or start Y when standsOnTop
  bool standsOnTop;
  // Differs from startX for stop: with the gun at 250 its distance is 250 - 0, although it starts
  // at 50.
  double aimFromX;
  ShipContact effect;
  int32_t score;
};

// The order matters: the ship effects further down are paired with these rows by index.
const RayCase kRays[] = {
    {"stop", [](TSprite* p) { return Spawn<Tstop>(p); }, 50, 50, true, 0, ShipContact::Stop, 50},
    {"Bust", [](TSprite* p) { return Spawn<TBust>(p); }, 0, 200, false, 0, ShipContact::Bust, 0},
    {"Return", [](TSprite* p) { return Spawn<TReturn>(p); }, 300, 50, true, 300,
     ShipContact::Return, 0},
};

TEST_F(RayTest, EachRayStartsAtItsPointAndAimsFromItsOwnX) {
  for (const RayCase& c : kRays) {
    SCOPED_TRACE(c.name);
    const THazardRay& ray = *Fire(c.make, 250, 300);
    EXPECT_EQ(ray.Image->Name(), c.name);
    EXPECT_EQ(ray.Width, ray.Image->PatternWidth());
    EXPECT_EQ(ray.FrameCount, ray.Image->PatternCount());
    EXPECT_EQ(ray.Z(), -1);
    EXPECT_EQ(ray.X, c.startX);
    EXPECT_EQ(ray.Y, c.standsOnTop ? c.startBottom : c.startBottom - ray.Height);
    ASSERT_TRUE(ray.SpeedY == 1 || ray.SpeedY == 2);
    // Distance over the ticks needed to fall Height + 300. With Height 50 and SpeedY 2 that is 175
    // ticks, so Bust drifts 250 / 175, about 1.43 a tick, and Return -50 / 175.
    const double expected = (250 - c.aimFromX) / ((ray.Height + 300.0) / ray.SpeedY);
    EXPECT_FLOAT_EQ(ray.SpeedX, static_cast<float>(expected));
    EXPECT_EQ(ray.ContactWithShip(), c.effect);
    EXPECT_EQ(ray.ShotScore(), c.score);
  }
}

TEST_F(RayTest, AGunPointLevelWithTheRaysTopGivesAStraightRay) {
  for (const RayCase& c : kRays) {
    const THazardRay& ray = *Fire(c.make, 250, 0);
    // The first ray only supplies the height; a gun at -Height makes the divisor Height + gunY
    // zero.
    const THazardRay& level = *Fire(c.make, 250, -ray.Height);
    EXPECT_EQ(level.SpeedX, 0) << c.name;
  }
}

TEST_F(RayTest, ARayOnTheShipHindersItInEveryTickOfContact) {
  struct Effect {
    std::string image;
    int32_t TPlayer::*timer;
    int32_t full;
    int32_t speed;
  };
  const Effect effects[] = {{"Stop", &TPlayer::ShotBlockTimer, 30, 4},
                            {"Bust", &TPlayer::BustTimer, 30, 8},
                            {"Return", &TPlayer::ReturnTimer, 20, -4}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(effects[i].image);
    TPlayer& ship = *Ship();
    ship.Collidable = true;
    for (int contact = 0; contact < 3; ++contact) {
      // A new ray in each of three successive ticks: a timer that added up would pass its full
      // value, one that ignored later contacts would fall below it.
      THazardRay& ray = *Fire(kRays[i].make, 0, 0);
      ray.X = ship.X;
      ray.Y = ship.Y;
      Tick();
      ray.Kill();
      EXPECT_FALSE(ship.Dying);
      EXPECT_EQ(ship.Image->Name(), effects[i].image);
      EXPECT_EQ(ship.*effects[i].timer, effects[i].full) << "set back to the full value";
      EXPECT_EQ(ship.Speed, effects[i].speed);
    }
    Tick(35);
    EXPECT_EQ(ship.Image->Name(), "Player");
    EXPECT_EQ(ship.Speed, 4);
  }
}

TEST_F(RayTest, ShotsBombsAndTheBottomEdgeRemoveRays) {
  // A player shot destroys every ray; only "stop" is worth points.
  for (const RayCase& c : kRays) {
    SCOPED_TRACE(c.name);
    SpriteRef<THazardRay> ray = Fire(c.make, 0, 0);
    ray->X = 100;
    ray->Y = 300;
    ray->SpeedX = 0;
    const int32_t score = State().Score;
    ShotAt(100, 300 + ray->Height - 4);
    Tick();
    EXPECT_FALSE(ray);
    EXPECT_EQ(State().Score, score + c.score);
  }
  SpriteRef<THazardRay> rays[3];
  for (int i = 0; i < 3; ++i)
    rays[i] = Fire(kRays[i].make, 200, 400);
  Hold(kBombButton);
  for (const auto& ray : rays)
    EXPECT_FALSE(ray) << "the bomb removes every ray";
  SpriteRef<THazardRay> falling = Fire(kRays[0].make, 50, 400);
  // Half a pixel short of the edge: even a ray falling 1 a tick ends 0.5 past it.
  falling->Y = State().ScreenHeight - falling->Height - 0.5;
  Tick();
  EXPECT_FALSE(falling) << "its bottom edge passed the bottom";
}

}  // namespace
}  // namespace zephyrion
