// The shield route: the shield's pictures, the six last bosses on their slots with their
// cadences, the blocker, and bombs on the bosses.
#include <gtest/gtest.h>

#include <string>

#include "enemies/enemy01.hpp"
#include "enemies/enemy04.hpp"
#include "final/last.hpp"
#include "final/last1tr.hpp"
#include "final/last_boss1.hpp"
#include "final/last_boss2.hpp"
#include "final/last_boss3.hpp"
#include "final/last_boss4.hpp"
#include "final/last_boss5.hpp"
#include "final/last_boss6.hpp"
#include "tests/final/final_battle.hpp"

namespace zephyrion {
namespace {

// Raises the shield, then watches its six bosses through their pictures, slots and timers. Most
// tests take the ship out first, so that only the battle's own timeline runs; the bomb test keeps
// it because the ship has to drop the bomb. Bosses are killed by setting HitPoints below 0, which
// takes effect in the next tick, and the shield shows the loss one tick later.
class ShieldTest : public testing::FinalBattleTest {
 protected:
  // The shield route at the tick the shield goes up; the ship is taken out unless asked.
  void RaiseShield(bool keepShip = false) {
    ReachFinalBattle(7);
    if (!keepShip) RemoveShip();
    ASSERT_TRUE(DescendTo(119));
    ASSERT_NE(Shield(), nullptr);
  }
  TLast1tr* Shield() { return One<TLast1tr>(); }
  std::string Picture() { return Shield()->Image->Name(); }
  // Goes by picture, not by child index, because the children close up as bosses are freed. It
  // gives null for a boss that is gone, so Doom needs one still on the shield.
  TLastBoss* Boss(int number) {
    for (int i = 0; i < Shield()->Count(); ++i) {
      auto* boss = dynamic_cast<TLastBoss*>(Shield()->Child(i));
      if (boss->Image->Name() == "Boss" + std::to_string(number)) return boss;
    }
    return nullptr;
  }
  // Shot down in the next tick.
  void Doom(int number) { Boss(number)->HitPoints = -1; }
};

TEST_F(ShieldTest, ThePictureCountsTheBossesLeftAndTheShieldFallsWithTheLast) {
  RaiseShield();
  Tick();
  // The first number is 85 times the even bosses left, the second 85 times the odd ones: 3 and 3
  // give 255,255, and losing boss 1 gives 255,170.
  EXPECT_EQ(Picture(), "255,255");
  const int32_t score = State().Score;
  Doom(1);
  Tick();
  EXPECT_EQ(State().OddBossesLeft, 2);
  EXPECT_EQ(State().Score, score + 1500);
  EXPECT_EQ(Picture(), "255,255") << "the boss is freed at the end of its tick";
  Tick();
  EXPECT_EQ(Picture(), "255,170");
  Doom(2);
  Tick(2);
  EXPECT_EQ(Picture(), "170,170");
  // Two deaths in one tick change the picture once, to the value for both.
  Doom(3);
  Doom(5);
  Tick();
  EXPECT_EQ(Picture(), "170,170");
  Tick();
  EXPECT_EQ(Picture(), "170,0");
  Doom(4);
  Tick(2);
  EXPECT_EQ(Picture(), "85,0");
  EXPECT_FALSE(Dark()->Collidable);
  Doom(6);
  Tick(2);
  EXPECT_EQ(Shield(), nullptr);
  EXPECT_FALSE(State().TrActive);
  EXPECT_TRUE(Dark()->Collidable) << "the dark is open to shots again";
  EXPECT_TRUE(All<TLast>().empty()) << "the blocker follows the shield";
  EXPECT_EQ(State().Score, score + 6 * 1500);
}

TEST_F(ShieldTest, EveryBossJumpsTwoSlotsEvery750Ticks) {
  RaiseShield();
  const double tw = Shield()->Width, th = Shield()->Height;
  auto expectAt = [&](TLastBoss& boss, int slot) {
    const double w = boss.Width, h = boss.Height;
    struct Place {
      double x, y;
    };
    // Slots run from the bottom centre up the right side, over the top and down the left, with 65
    // as the distance of the side slots from the shield's top and bottom.
    const Place places[] = {{(tw - w) / 2, th - w / 2}, {tw - w / 2, th - h / 2 - 65},
                            {tw - w / 2, 65 - h / 2},   {(tw - w) / 2, -h / 2},
                            {-w / 2, 65 - h / 2},       {-w / 2, th - h / 2 - 65}};
    EXPECT_EQ(boss.Slot, slot);
    EXPECT_EQ(boss.X, places[slot - 1].x) << "slot " << slot;
    EXPECT_EQ(boss.Y, places[slot - 1].y) << "slot " << slot;
  };
  for (int n = 1; n <= 6; ++n)
    expectAt(*Boss(n), n);
  Tick(749);
  for (int n = 1; n <= 6; ++n)
    expectAt(*Boss(n), n);
  Tick();
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    // Slots wrap after 6: boss 5 goes to 1 and boss 6 to 2.
    expectAt(*Boss(n), n + 2 > 6 ? n - 4 : n + 2);
    EXPECT_EQ(Boss(n)->Timer, 0);
  }
  // Two more jumps close the circle, as in 1, 3, 5 and back to 1.
  Tick(1500);
  for (int n = 1; n <= 6; ++n)
    expectAt(*Boss(n), n);
}

TEST_F(ShieldTest, ALoneBossAttacksTwiceAsOften) {
  struct Case {
    bool alone;
    int minions;  // TEnemy04 from boss 2 in its first 100 ticks
  };
  // The counts fit a pair every 40 ticks (at 40 and 80), or every 20 for a lone boss (at 20, 40,
  // 60, 80 and 100).
  for (const Case& c : {Case{false, 2 * 2}, Case{true, 5 * 2}}) {
    SCOPED_TRACE(c.alone);
    RaiseShield();
    if (c.alone) {
      for (int n : {1, 3, 4, 5, 6})
        Doom(n);
    }
    // Marks those already there as seen, so that only later arrivals count.
    CountNew<TEnemy04>();
    int minions = 0;
    for (int i = 0; i < 100; ++i) {
      Tick();
      minions += CountNew<TEnemy04>();
    }
    EXPECT_EQ(Boss(2)->Timer, 100);
    EXPECT_EQ(minions, c.minions);
    EndGame();
  }
}

// Boss 2 rests at the top slot in its second turn; boss 3 reaches the bottom slot only in
// its third.
TEST_F(ShieldTest, SlotsDecideWhoAttacks) {
  RaiseShield();
  int minions[3] = {}, fliers[3] = {};
  CountNew<TEnemy04>();
  CountNew<TEnemy01>();
  // Boss 2 passes through slots 2, 4 and 6, boss 3 through 3, 5 and 1. A pair every 40 ticks makes
  // 18 pairs in a turn of 750.
  for (int turn = 0; turn < 3; ++turn) {
    for (int i = 0; i < 750; ++i) {
      Tick();
      minions[turn] += CountNew<TEnemy04>();
      fliers[turn] += CountNew<TEnemy01>();
    }
  }
  EXPECT_EQ(minions[0], 18 * 2);
  EXPECT_EQ(minions[1], 0) << "slot 4";
  EXPECT_EQ(minions[2], 18 * 2);
  EXPECT_EQ(fliers[0], 0);
  EXPECT_EQ(fliers[1], 0);
  EXPECT_EQ(fliers[2], 7 * 7) << "a row of seven at Timer 100 ... 700";
}

TEST_F(ShieldTest, ABombCostsEveryBossFiveAndTheCoveredDarkTwenty) {
  RaiseShield(true);
  Tick();
  Hold(kBombButton);
  ASSERT_TRUE(State().BombBlast);
  // Boss 5 starts with 30 hit points and the others with 25. The dark drops from 100 to 80
  // although it is not collidable, so a bomb does not depend on that flag.
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(Boss(n)->HitPoints, (n == 5 ? 30 : 25) - 5) << n;
  EXPECT_EQ(Dark()->HitPoints, 80);
}

TEST_F(ShieldTest, TheBlockerSpendsShotsThatPassTheShieldAndTheDark) {
  RaiseShield();
  Tick();
  const TLast& blocker = *One<TLast>();
  EXPECT_EQ(blocker.X, 170);
  EXPECT_EQ(blocker.Y, 114);
  EXPECT_FALSE(blocker.Visible);
  SoundsPlayed("BossBom");
  SpriteRef<TPlayerShot> blocked = ShotAt(blocker.X + 10, 180);
  // Left of the blocker's edge at 170, so only the shield and the dark lie in its way.
  SpriteRef<TPlayerShot> passing = ShotAt(140, 150);
  bool passingSpent = false;
  int ticks = 0;
  for (; ticks < 60 && passing; ++ticks) {
    Tick();
    // Tested again after the tick, which may have freed the shot.
    if (passing && passing->HitEffect) passingSpent = true;
  }
  EXPECT_FALSE(passing) << "left through the top";
  EXPECT_FALSE(passingSpent) << "the shield and the covered dark let it through";
  ASSERT_TRUE(blocked);
  EXPECT_TRUE(blocked->HitEffect);
  EXPECT_NEAR(blocked->Y, blocker.Y + blocker.Height - 3, 3.5) << "stopped at the blocker";
  EXPECT_EQ(SoundsPlayed("BossBom"), ticks) << "the blocker roars in every tick";
}

}  // namespace
}  // namespace zephyrion
