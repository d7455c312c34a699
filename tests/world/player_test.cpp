/*
 * Runs the ship through whole ticks of the headless game and checks firing, bombs, hits, steering,
 * the playfield edges and the fade-in. Each test calls Start first, since the ship exists only
 * once a game runs, then sets ship fields or places enemies, ticks with held input and reads the
 * result from the ship, the game state, the sprite tree or the recorded sounds. Ship() looks up
 * the form's current reference at every call, so after a loss it gives the new ship. The
 * table-driven tests take their inputs and expected values from the case lists below them.
 */
#include <set>
#include <string>
#include <vector>

#include "enemies/enemy03.hpp"
#include "tests/world/play_test.hpp"

namespace zephyrion::testing {
namespace {

class PlayerTest : public PlayTest {};

// Fire input tick by tick: '#' held, '.' released.
struct FireCase {
  std::string name;
  std::string input;
  int32_t shotBlock;  // ticks of "Stop" left when the input begins
  // Indexes into input at which a new shot first appears, so 0 is the first tick after Start.
  std::vector<int> shotTicks;
  friend void PrintTo(const FireCase& c, std::ostream* os) { *os << c.name; }
};

class FireCadenceTest : public PlayTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(FireCadenceTest, ShotsComeAtThePressAndEveryThirteenTicksHeld) {
  const FireCase& c = GetParam();
  // Start ends with a tick without fire, so a '#' at index 0 counts as a fresh press.
  Start();
  Ship().ShotBlockTimer = c.shotBlock;
  std::set<uint64_t> seen;
  std::vector<int> shotTicks;
  for (int tick = 0; tick < static_cast<int>(c.input.size()); ++tick) {
    InputStates held;
    held.Set(kFireButton, c.input[tick] == '#');
    Tick(1, held);
    for (TPlayerShot* shot : All<TPlayerShot>()) {
      // A shot stays in the tree for many ticks; insert reports true only the first time an Id is
      // met, so each shot is recorded once, in the tick it appeared.
      if (seen.insert(shot->Id()).second) shotTicks.push_back(tick);
    }
  }
  EXPECT_EQ(shotTicks, c.shotTicks);
}

// Held for 40 ticks, fire shoots at 0 and then every 13 ticks up to 39. A release restarts the
// count: let go at index 5 and pressed at 6, it shoots at 6, not 13. With the block of 5 ticks the
// shot at 0 is lost and the next comes at 13, not when the block ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, FireCadenceTest,
    ::testing::Values(FireCase{"Held", std::string(40, '#'), 0, {0, 13, 26, 39}},
                      FireCase{"PressedAgainAfterOneTick", "#####.#####", 0, {0, 6}},
                      FireCase{"ReleasedNearTheRefire", "############.#", 0, {0, 13}},
                      // A blocked shot is skipped but the count goes on.
                      FireCase{"BlockedAtThePress", std::string(27, '#'), 5, {13, 26}}),
    [](const auto& test) { return test.param.name; });

TEST_F(PlayerTest, BombNeedsAFreshPressAndEachShipBringsOne) {
  Start();
  Hold(kBombButton);
  EXPECT_TRUE(State().BombBlast);
  EXPECT_FALSE(State().BombReady);
  Hold(kBombButton);
  EXPECT_FALSE(State().BombBlast) << "held on, the bomb does not go off again";
  // A tick with no key held lets the ship see the release, so the next press is a fresh one and
  // only the spent bomb can stop it.
  Tick();
  Hold(kBombButton);
  EXPECT_FALSE(State().BombBlast) << "one bomb per ship";

  // The ship is destroyed while the bomb key stays held; the new ship, whose key was
  // never seen released, sets off its own bomb in its first tick.
  ShipFadedIn();
  SpawnAt<TEnemy03>(Ship().X, Ship().Y);
  TPlayer* first = &Ship();
  // Ends in the tick that brings the new ship, before that ship has had a tick of its own; the
  // bound of 60 keeps a ship that is never replaced from hanging the test.
  for (int i = 0; i < 60 && Form().PlayerRef.get() == first; ++i) {
    Hold(kBombButton);
    EXPECT_FALSE(State().BombBlast);
  }
  ASSERT_NE(Form().PlayerRef.get(), first) << "the explosion ended with a new ship";
  EXPECT_EQ(State().Lives, 2);
  EXPECT_EQ(State().MissCount, 1);
  EXPECT_TRUE(State().BombReady);
  Hold(kBombButton);
  EXPECT_TRUE(State().BombBlast);
  EXPECT_FALSE(State().BombReady);
}

// Where a drone sits against the ship (32 x 32) at the moment the ship tests for hits.
struct TouchCase {
  std::string name;
  int dx, dy;  // the drone's corner relative to the ship's
  bool hit;
  friend void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }
};

class ShipTouchTest : public PlayTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(ShipTouchTest, OnlyAnOverlapDestroysTheShip) {
  const TouchCase& c = GetParam();
  Start();
  ShipFadedIn();
  SpawnAt<TEnemy03>(Ship().X + c.dx, Ship().Y + c.dy);  // 16 x 16
  Tick();
  EXPECT_EQ(Ship().Dying, c.hit);
  EXPECT_EQ(SoundsPlayed("Playerbom"), c.hit ? 1 : 0);
}

// Boxes that only share an edge do not touch. The ship covers 0 to 32 on each axis, so a drone at
// 32 starts where it ends and one at 31 overlaps by a pixel; on the other side the 16-pixel drone
// ends at 0 from -16 and at 1 from -15.
INSTANTIATE_TEST_SUITE_P(Cases, ShipTouchTest,
                         ::testing::Values(TouchCase{"SharesRightEdge", 32, 8, false},
                                           TouchCase{"OverlapsRightEdge", 31, 8, true},
                                           TouchCase{"SharesLeftEdge", -16, 8, false},
                                           TouchCase{"OverlapsLeftEdge", -15, 8, true},
                                           TouchCase{"SharesTopEdge", 8, -16, false},
                                           TouchCase{"OverlapsTopEdge", 8, -15, true},
                                           TouchCase{"SharesBottomEdge", 8, 32, false},
                                           TouchCase{"OverlapsBottomEdge", 8, 31, true},
                                           TouchCase{"SharesACorner", 32, 32, false}),
                         [](const auto& test) { return test.param.name; });

// One tick of 17 ms of steering from the middle of the playfield.
struct SteerCase {
  std::string name;
  std::vector<InputState> held;
  JoystickPosition joystick;
  // Pixels scale with it, and a negative value reverses the direction.
  int32_t speed;
  double dx, dy;
  friend void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }
};

class SteerTest : public PlayTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteerTest, MovesByKeysOrJoystick) {
  const SteerCase& c = GetParam();
  Start();
  Ship().Speed = c.speed;
  const double x = Ship().X;
  const double y = Ship().Y;
  InputStates held;
  for (InputState state : c.held)
    held.Set(state);
  // Goes past Tick because that sets neither joystick nor lag; the expected distances hold only
  // for a tick of exactly 17 ms.
  Sim().Run(1, {.held = held, .joystick = c.joystick, .lag = 17});
  EXPECT_NEAR(Ship().X - x, c.dx, 1e-9);
  EXPECT_NEAR(Ship().Y - y, c.dy, 1e-9);
}

using enum InputState;
INSTANTIATE_TEST_SUITE_P(
    Cases, SteerTest,
    ::testing::Values(
        // 4 x 17 x 0.06 px on the keys, half with fire held.
        SteerCase{"Right", {Right}, {}, 4, 4.08, 0},
        SteerCase{"RightWithFireHeld", {Right, Button1}, {}, 4, 2.04, 0},
        SteerCase{"DiagonalAddsBothSteps", {Up, Left}, {}, 4, -4.08, -4.08},
        SteerCase{"OppositeKeysCancel", {Left, Right, Down}, {}, 4, 0, 4.08},
        SteerCase{"ReversedControls", {Right}, {}, -4, -4.08, 0},
        SteerCase{"DoubleSpeed", {Down}, {}, 8, 0, 8.16},
        // The joystick alone moves the ship whenever it is off centre: 100 / 4000 x 17 x 4.
        SteerCase{"Joystick", {}, {100, 0}, 4, 1.7, 0},
        SteerCase{"JoystickWithFireHeld", {Button1}, {100, 0}, 4, 0.85, 0},
        SteerCase{"JoystickOverridesTheKeys", {Right}, {-100, 100}, 4, -1.7, 1.7}),
    [](const auto& test) { return test.param.name; });

TEST_F(PlayerTest, StaysInsideThePlayfield) {
  Start();
  // One pixel from the left and bottom edges, so a normal step would carry the ship across both.
  Ship().X = 1;
  Ship().Y = State().ScreenHeight - Ship().Height - 1;
  InputStates held;
  held.Set(InputState::Left);
  held.Set(InputState::Down);
  Tick(1, held);
  // Exact comparison: the ship must rest on the bound itself, not merely near it.
  EXPECT_EQ(Ship().X, 0);
  EXPECT_EQ(Ship().Y, State().ScreenHeight - Ship().Height);
}

TEST_F(PlayerTest, ANewShipBecomesHittableInItsTick128) {
  Start();
  // Ticks 1 to 127 must all leave the ship unhittable; the one after the loop is the 128th.
  for (int tick = 1; tick < 128; ++tick) {
    Tick();
    ASSERT_FALSE(Ship().Collidable) << tick;
  }
  Tick();
  EXPECT_TRUE(Ship().Collidable);
  EXPECT_EQ(Ship().Alpha, 255);
}

}  // namespace
}  // namespace zephyrion::testing
