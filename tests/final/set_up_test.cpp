// The final battle's set-up: the trigger, the two routes, the dark's descent with its
// steps on the ship, the figure of light, and the two ends of the dark.
#include <gtest/gtest.h>

#include "final/last1tr.hpp"
#include "final/last_base.hpp"
#include "final/last_center.hpp"
#include "final/last_i.hpp"
#include "final/tower.hpp"
#include "tests/final/final_battle.hpp"

namespace zephyrion {
namespace {

// Follows the battle from its trigger to the end of the dark, choosing the route by the number of
// ships lost: 6 for the open one, 7 for the shield. The dark's Y serves as the clock, since the
// rows 20 and 119 set off the steps on the ship and the arrival of the figure or the shield. It
// moves by 0.5, which a double holds exactly, so positions are compared with plain equality.
class SetUpTest : public testing::FinalBattleTest {};

TEST_F(SetUpTest, MoreThanSixShipsLostTakeTheShieldRoute) {
  struct Case {
    int8_t missCount;
    int8_t stage;
    bool tower;
  };
  for (const Case& c : {Case{6, kOpenRoute, true}, Case{7, kShieldRoute, false}}) {
    // Widened to int because a stream prints an int8_t as a character, not as a number.
    SCOPED_TRACE(int{c.missCount});
    ReachFinalBattle(c.missCount);
    const GameState& s = State();
    EXPECT_EQ(s.Stage, c.stage);
    EXPECT_EQ(s.BossStage, 7);
    EXPECT_EQ(s.BgmTrack, 3);
    EXPECT_EQ(s.StageProgress, 375);
    ASSERT_TRUE(s.LastBase);
    EXPECT_EQ(s.LastBase->Parent(), &Engine());
    EXPECT_EQ(s.LastBase->X, 0);
    EXPECT_EQ(s.LastBase->Y, 0);
    ASSERT_NE(Dark(), nullptr);
    EXPECT_TRUE(s.FinalCore.Names(Dark()));
    EXPECT_EQ(Dark()->Parent(), s.LastBase.get());
    EXPECT_EQ(Dark()->Y, -Dark()->Height) << "created in this tick, not moved yet";
    EXPECT_EQ(bool(s.TowerBase), c.tower);
    if (c.tower) {
      EXPECT_EQ(s.TowerBase->Parent(), s.LastBase.get());
    }
    Tick(30);
    EXPECT_EQ(State().StageProgress, 375) << "the script rests in the final battle";
    EndGame();
  }
}

TEST_F(SetUpTest, TheDarkMeetsTheShipRowsExactlyOnce) {
  ReachFinalBattle(6);
  const TLastDark& dark = *Dark();
  // From -Height in steps of 0.5 per tick the dark is at Y 20 after 2 x (Height + 20)
  // ticks and at 119 after 2 x (Height + 119), whatever height its picture has.
  const int toPark = 2 * (dark.Height + 20);
  // With a dark 80 tall, toPark is 200: 199 ticks take it from -80 to 19.5, and the next one to
  // 20.
  Tick(toPark - 1);
  EXPECT_EQ(dark.Y, 19.5);
  const TPlayer& ship = *Ship();
  Tick();
  EXPECT_EQ(dark.Y, 20);
  EXPECT_EQ(ship.X, (State().ScreenWidth - ship.Width) / 2.0);
  EXPECT_EQ(ship.Y, State().ScreenHeight - 120 - ship.Height);
  EXPECT_FALSE(ship.Collidable);
  // 197 ticks of 0.5 add 98.5 to 20, one tick short of the row that frees the ship.
  Tick(2 * 99 - 1);
  EXPECT_EQ(dark.Y, 118.5);
  EXPECT_FALSE(ship.Collidable) << "untouchable all the way down";
  EXPECT_TRUE(All<TLastI>().empty());
  Tick();
  EXPECT_EQ(dark.Y, 119);
  EXPECT_TRUE(ship.Collidable);
  ASSERT_NE(One<TLastI>(), nullptr);
  EXPECT_EQ(One<TLastI>()->X, 146);
  EXPECT_EQ(One<TLastI>()->Y, 221);
  EXPECT_EQ(One<TLastI>()->Alpha, 0);
  // Without a stop, ten ticks would carry the dark to 124.
  Tick(10);
  EXPECT_EQ(dark.Y, 120) << "it rests at 120";
  EXPECT_EQ(All<TLastI>().size(), 1u) << "the figure is called once";
}

TEST_F(SetUpTest, OnTheShieldRouteY119RaisesTheShieldAndItsBosses) {
  ReachFinalBattle(7);
  ASSERT_TRUE(DescendTo(119));
  const TLast1tr* shield = One<TLast1tr>();
  ASSERT_NE(shield, nullptr);
  EXPECT_TRUE(State().LastTr.Names(shield));
  EXPECT_EQ(shield->Count(), 6);
  // Children count from zero, so boss 2 is child 1 and boss 6 is child 5.
  EXPECT_TRUE(Form().Boss2Ref.Names(shield->Child(1)));
  EXPECT_TRUE(Form().Boss6aRef.Names(shield->Child(5)));
  EXPECT_TRUE(State().TrActive);
  EXPECT_FALSE(Dark()->Collidable) << "the shield covers the dark";
  EXPECT_TRUE(Ship()->Collidable);
}

// An exploding ship stays where it explodes and is never made hittable again.
TEST_F(SetUpTest, TheDarkLeavesAnExplodingShipAlone) {
  for (const double row : {20.0, 119.0}) {
    SCOPED_TRACE(row);
    ReachFinalBattle(6);
    // One tick before the step, at 19.5 or 118.5, so that the ship is already exploding when the
    // dark takes it. At 20 a healthy ship would be moved to the centre, at 119 it would become
    // hittable.
    ASSERT_TRUE(DescendTo(row - 0.5));
    TPlayer& ship = *Ship();
    bool done = false;
    // Called directly, because the ship is not collidable here and no collision would reach it.
    ship.OnCollide(LastBase(), done);  // hit by something lethal
    ASSERT_TRUE(ship.Dying);
    const double x = ship.X, y = ship.Y;
    Tick();
    ASSERT_EQ(Dark()->Y, row);
    // Also shows that the reference still means the current ship and not one that has been
    // replaced.
    ASSERT_TRUE(Form().PlayerRef.Names(&ship)) << "still exploding";
    EXPECT_EQ(ship.X, x);
    EXPECT_EQ(ship.Y, y);
    EXPECT_FALSE(ship.Collidable);
    EndGame();
  }
}

TEST_F(SetUpTest, WithTheLastShipGoneTheDarkDescendsAlone) {
  ReachFinalBattle(7);
  // Lives is 0 afterwards, so no new ship appears and both steps of the dark have to manage
  // without one.
  RemoveShip();
  ASSERT_TRUE(DescendTo(20));
  ASSERT_TRUE(DescendTo(119));
  EXPECT_NE(One<TLast1tr>(), nullptr);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SetUpTest, TheFigureRisesIntoTheDarkAndOpensTheCorePhase) {
  ReachFinalBattle(6);
  ASSERT_TRUE(DescendTo(119));
  TLastI& figure = *One<TLastI>();
  // Alpha gains 1 a tick from 0, so the fade-in takes exactly 255 ticks.
  Tick(255);
  EXPECT_EQ(figure.Alpha, 255);
  EXPECT_EQ(figure.Y, 221) << "fading in, it does not rise";
  Tick();
  EXPECT_EQ(figure.Y, 220);
  // The hit sends the figure to its resting place, so its height has to be noted while LastIHit is
  // still false. At 200 it would merely touch the dark's lower edge, 120 + 80; at 199 it overlaps.
  double lastRisenY = 0;
  ASSERT_TRUE(TickUntil(
      [&] {
        if (!State().LastIHit) lastRisenY = figure.Y;
        return State().LastIHit;
      },
      100));
  // The dark (at 120, 80 tall) finds the figure once its top has risen past 200.
  EXPECT_EQ(lastRisenY, 199);
  EXPECT_EQ(Dark(), nullptr) << "the dark gave way";
  const TLastCenter* core = One<TLastCenter>();
  ASSERT_NE(core, nullptr);
  EXPECT_TRUE(State().FinalCore.Names(core));
  EXPECT_EQ(core->Y, 0);
  EXPECT_EQ(core->X, (State().ScreenWidth - core->Width) / 2.0);
  EXPECT_TRUE(Form().Boss2Ref && Form().Boss3Ref && Form().Boss4Ref && Form().Boss5aRef &&
              Form().Boss6aRef);
  EXPECT_EQ(Form().Boss2Ref->Parent(), &LastBase());
  EXPECT_EQ(figure.X, 300 - figure.Width) << "resting at the lower right";
  EXPECT_EQ(figure.Y, 380 - figure.Height);
}

TEST_F(SetUpTest, ShotsAndBombsWearTheDarkDownToAClear) {
  ReachFinalBattle(7);
  // Well above row 119, where the shield would go up and make the dark unhittable.
  ASSERT_TRUE(DescendTo(0));
  TLastDark& dark = *Dark();
  // One for the shot and 20 for the bomb bring this to exactly 0, the boundary that must not yet
  // end the game.
  dark.HitPoints = 21;
  ShotAt(dark.X + 10, dark.Y + 40);
  Tick();
  EXPECT_EQ(dark.HitPoints, 20);
  Hold(kBombButton);  // the ship's bomb
  EXPECT_TRUE(State().BombBlast);
  EXPECT_TRUE(State().Playing) << "HitPoints 0 is not below 0";
  EXPECT_EQ(dark.HitPoints, 0);
  // Read only to empty the count, so the last check sees just the sound of the clear.
  SoundsPlayed("BossBom");
  ShotAt(dark.X + 10, dark.Y + 40);
  const int32_t conquerors = Form().ConquerorCount;
  Tick();
  EXPECT_EQ(dark.HitPoints, -1);
  EXPECT_TRUE(State().Playing) << "the dark sees it in its next move";
  Tick();
  EXPECT_TRUE(Form().ShowingClear());
  EXPECT_EQ(Form().ConquerorCount, conquerors + 1);
  EXPECT_FALSE(dark.Movable);
  EXPECT_FALSE(dark.Collidable);
  EXPECT_EQ(SoundsPlayed("BossBom"), 1);
}

}  // namespace
}  // namespace zephyrion
