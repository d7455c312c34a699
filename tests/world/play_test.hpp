// A game fixture for the tests of the ship, its shot, the stage script and the enemies:
// a game started on the real form, with helpers to keep the ship out of harm, to put
// objects in place and to read what the host recorded.
#pragma once

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/game_fixture.hpp"
#include "world/player.hpp"
#include "world/player_shot.hpp"

namespace zephyrion::testing {

class PlayTest : public GameTest {
 protected:
  static constexpr int32_t kQuietProgress = 1000;

  explicit PlayTest(bool soundDevice = true, Look look = Look::Classic)
      : GameTest(1, soundDevice, look) {}

  TPlayer& Ship() { return *Form().PlayerRef.get(); }

  // The ship as it is once it has faded in: opaque and hittable.
  void ShipFadedIn() {
    Ship().Alpha = 255;
    Ship().Collidable = true;
  }
  // Opaque but never hittable: its fade-in is over, so nothing turns Collidable on again.
  void ShipOutOfHarm() {
    Ship().Alpha = 255;
    Ship().Collidable = false;
  }

  // A game in the first stage whose ship nothing can destroy, whose stage script sends
  // no wave for the rest of the test and whose StageProgress lies far past every boss
  // window; the ship has published its gun point.
  void StartQuietly() {
    Start();
    ShipOutOfHarm();
    Ship().SpawnTimer = std::numeric_limits<int32_t>::min();
    State().StageProgress = kQuietProgress;
    Tick();
  }
  // How much StageProgress has risen since StartQuietly.
  int32_t Counted() { return State().StageProgress - kQuietProgress; }

  // Creates a sprite under the root and puts its corner at (x, y).
  template <class T>
  T* SpawnAt(double x, double y) {
    T* sprite = Spawn<T>(&Engine());
    sprite->X = x;
    sprite->Y = y;
    return sprite;
  }

  // The length of the next tick, for placing objects where they will be after it.
  int32_t NextLag() { return Simulation::DefaultLag(Sim().Slots() + 1); }
};

}  // namespace zephyrion::testing
