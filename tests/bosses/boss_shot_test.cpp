// The boss bullet: its kind by the sprite that fires it and by Stage, the aim of the
// fifth boss's shots, the heavy shots, the core's fan, and when a shot leaves.
#include "bosses/boss_shot.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "bosses/boss5.hpp"
#include "bosses/boss6.hpp"
#include "tests/bosses/boss_fixture.hpp"

namespace zephyrion {
namespace {

using testing::BossTest;

class BossShotTest : public BossTest {
 protected:
  // The fifth boss at rest, its muzzles at x 31 + 7, 35, 285, 310 and y 307.
  TSprite& Fortress() {
    Bring(240);
    TSprite* fortress = Form().Boss5aRef.get();
    fortress->Y = 0;
    return *fortress;
  }

  TBossShot* Aim(TSprite& fortress, int32_t muzzle, double gunX, double gunY) {
    State().ShotVariant = muzzle;
    State().PlayerGunX = gunX;
    State().PlayerGunY = gunY;
    return Spawn<TBossShot>(&fortress);
  }

  TSprite* PlainSprite(double x, double y, int32_t width, int32_t height) {
    auto* sprite = Spawn<TSprite>(&Engine());
    sprite->X = x;
    sprite->Y = y;
    sprite->Width = width;
    sprite->Height = height;
    return sprite;
  }
};

// The ship is 32 x 32; the aim takes its centre, dx and dy count from the muzzle + 6.
TEST_F(BossShotTest, AimedShotsHeadForTheShip) {
  struct Case {
    const char* what;
    int32_t muzzle;
    double gunX, gunY;
    float vx, vy;
  };
  TSprite& fortress = Fortress();
  ASSERT_EQ(Form().ShipWidth(), 32);
  ASSERT_EQ(Form().ShipHeight(), 32);
  for (const Case& c : {
           Case{"the ship's bottom on the aim row: straight down", 1, 100, 304 + 32, 0, 1.5f},
           Case{"below: dx 56, dy 115", 2, 100, 400, 56 / (115 / 1.5), 1.5f},
           Case{"above: up and to the left", 3, 100, 100, -194 * 1.5 / 185, -1.5f},
           Case{"far right, nearly level: clamped", 1, 350, 310, 7, 1.5f},
           Case{"far left, nearly level: clamped", 4, 0, 310, -7, 1.5f},
           Case{"between the two rows: up, not flipped", 1, 60, 300, 44 / (15 / 1.5), -1.5f},
           Case{"centre level with the muzzle (dy 0): straight down", 1, 200, 307 - 6 - 16, 0,
                1.5f},
       }) {
    SCOPED_TRACE(c.what);
    const TBossShot* shot = Aim(fortress, c.muzzle, c.gunX, c.gunY);
    EXPECT_TRUE(std::isfinite(shot->VX));
    EXPECT_FLOAT_EQ(shot->VX, c.vx);
    EXPECT_FLOAT_EQ(shot->VY, c.vy);
    EXPECT_EQ(shot->Z(), -1);
  }
}

TEST_F(BossShotTest, EachMuzzleHasItsPlace) {
  struct Case {
    int32_t muzzle;
    double x;
  };
  TSprite& fortress = Fortress();
  for (const Case& c :
       {Case{1, 7}, Case{2, 35}, Case{3, 285}, Case{4, 310}, Case{0, 0}, Case{5, 0}}) {
    const TBossShot* shot = Aim(fortress, c.muzzle, 100, 400);
    EXPECT_EQ(shot->X, c.x) << "muzzle " << c.muzzle;
    EXPECT_EQ(shot->Y, 307);
  }
}

TEST_F(BossShotTest, AfterTheLastShipIsGoneTheAimUsesItsSize) {
  TSprite& fortress = Fortress();
  const float withShip = Aim(fortress, 2, 100, 400)->VX;
  Ship().Kill();
  Tick();
  ASSERT_FALSE(Form().PlayerRef);
  EXPECT_FLOAT_EQ(Aim(fortress, 2, 100, 400)->VX, withShip);
}

TEST_F(BossShotTest, HeavyShotsDropFromTheSixthBossesCannons) {
  Bring(305);
  TSprite* hive = Form().Boss6aRef.get();
  const TBossShot* fromHive = Spawn<TBossShot>(hive);
  EXPECT_EQ(fromHive->Image, &Form().DXImageList3.ImageNamed("BigShot"));
  EXPECT_EQ(fromHive->Width, 28);
  EXPECT_EQ(fromHive->X, (256 - 28) / 2.0);
  EXPECT_EQ(fromHive->Y, 160 - 30);
  EXPECT_EQ(fromHive->VY, 3);
  EXPECT_EQ(fromHive->VX, 0);
  EXPECT_EQ(fromHive->Z(), 0);

  dynamic_cast<TBossPattern*>(hive)->HitPoints = -1;
  Tick();
  const TBossShot* fromHeart = Spawn<TBossShot>(Form().Boss6aRef.get());
  EXPECT_EQ(fromHeart->X, (160 - 28) / 2.0);
  EXPECT_EQ(fromHeart->Y, 110 - 30);
}

// In the hard route the sixth last boss fires through the final battle's root at the
// origin; a later kind overwrites what an earlier one set.
TEST_F(BossShotTest, TheHardRouteDropsShotsUnderTheSixthLastBoss) {
  State().Stage = kShieldRoute;
  TSprite* lastBoss = PlainSprite(120, 40, 48, 48);
  Form().Boss6aRef = lastBoss;
  const TBossShot* fromRoot = Spawn<TBossShot>(PlainSprite(0, 0, 0, 0));
  EXPECT_EQ(fromRoot->X, 120 + (48 - 28) / 2.0);
  EXPECT_EQ(fromRoot->Y, 0);
  EXPECT_EQ(fromRoot->VY, 3);
  EXPECT_EQ(fromRoot->Z(), 0);

  const TBossShot* fromBoss = Spawn<TBossShot>(lastBoss);
  EXPECT_EQ(fromBoss->X, 120 + (48 - 28) / 2.0) << "the final drop's X";
  EXPECT_EQ(fromBoss->Y, 48 - 30) << "the drop shot's Y, which the final drop leaves";
}

// X is half the core's height, not its width.
TEST_F(BossShotTest, TheCoreFansOutBySpawnKind) {
  TSprite* core = PlainSprite(100, 20, 60, 90);
  State().FinalCore = core;
  State().SpawnParam = 33;
  struct Case {
    int32_t kind;
    float vx, vy;
  };
  for (const Case& c :
       {Case{1, 1.6f, -1.0f}, Case{2, 1.0f, -1.6f}, Case{3, 0, -2.0f}, Case{4, -1.0f, -1.6f},
        Case{5, -1.6f, -1.0f}, Case{6, -2.0f, 0}, Case{7, 2.0f, 0}, Case{0, 0, 0}, Case{8, 0, 0}}) {
    State().SpawnKind = c.kind;
    const TBossShot* shot = Spawn<TBossShot>(core);
    EXPECT_EQ(shot->VX, c.vx) << "kind " << c.kind;
    EXPECT_EQ(shot->VY, c.vy) << "kind " << c.kind;
    EXPECT_EQ(shot->X, 45);
    EXPECT_EQ(shot->Y, 33);
    EXPECT_EQ(shot->Z(), -1);
  }
}

TEST_F(BossShotTest, LeavesOnlyWhenWhollyOutsideThePlayfield) {
  struct Case {
    double x, y;
    bool stays;
  };
  TSprite* core = PlainSprite(0, 0, 0, 0);
  State().FinalCore = core;
  State().SpawnKind = 0;  // stands still
  const double w = 12, h = 12, right = State().ScreenWidth, bottom = State().ScreenHeight;
  for (const Case& c :
       {Case{right, 100, true}, Case{right + 1, 100, false}, Case{-w, 100, true},
        Case{-w - 1, 100, false}, Case{100, bottom, true}, Case{100, bottom + 1, false},
        Case{100, -h, true}, Case{100, -h - 1, false}}) {
    TBossShot* shot = Spawn<TBossShot>(core);
    ASSERT_EQ(shot->Width, w);
    shot->X = c.x;
    shot->Y = c.y;
    SpriteRef<TBossShot> ref(shot);
    Tick();
    EXPECT_EQ(bool(ref), c.stays) << "at " << c.x << ", " << c.y;
    if (ref) ref->Kill();
  }
}

// The small shots fall to a player shot, the heavy ones only to a bomb.
TEST_F(BossShotTest, PlayerShotsStopOnlyTheSmallKinds) {
  Bring(305);
  TSprite* hive = Form().Boss6aRef.get();
  TSprite* core = PlainSprite(0, 0, 0, 0);
  State().FinalCore = core;
  State().SpawnKind = 0;
  SpriteRef<TBossShot> heavy(Spawn<TBossShot>(hive));
  SpriteRef<TBossShot> small(Spawn<TBossShot>(core));
  heavy->Y = 300 - hive->Y;
  heavy->VY = 0;
  small->X = 50;
  small->Y = 300;
  for (const TBossShot* target : {heavy.get(), small.get()}) {
    // The player shot climbs 5 px before it looks for targets.
    State().PlayerGunX = target->AbsoluteX();
    State().PlayerGunY = target->AbsoluteY();
    Spawn<TPlayerShot>(&Engine());
  }
  Tick();
  EXPECT_TRUE(heavy);
  EXPECT_FALSE(small);

  State().BombBlast = true;
  Tick();
  EXPECT_FALSE(heavy);
}

}  // namespace
}  // namespace zephyrion
