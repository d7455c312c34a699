// A fixture for the tests of the final battle: a game started with F7 on the real form and
// played into the final battle through its trigger, with helpers to find the battle's
// objects, to wait for its moments and to read what the host recorded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "final/last_dark.hpp"
#include "tests/support/game_fixture.hpp"
#include "world/player.hpp"
#include "world/player_shot.hpp"

namespace zephyrion::testing {

class FinalBattleTest : public GameTest {
 protected:
  // F7, then play on until the trigger starts the final battle with missCount ships lost.
  // The ship is kept out of harm: opaque, its fade-in over, but not hittable until the
  // dark lets it go.
  void ReachFinalBattle(int8_t missCount) {
    Start(7);
    State().MissCount = missCount;
    Ship()->Alpha = 255;
    Ship()->Collidable = false;
    ASSERT_TRUE(TickUntil([&] { return InFinalBattle(State().Stage); }, 600))
        << "the trigger never fired";
  }

  // Quits the game: the title shows and the game is reset, ready for the next start.
  void EndGame() {
    State().Playing = false;
    Tick();
  }

  // Ticks until done() holds, at most limit ticks; false when it never did.
  bool TickUntil(const std::function<bool()>& done, int limit, InputStates held = {}) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Tick(1, held);
    }
    return done();
  }

  TLastDark* Dark() {
    const auto darks = All<TLastDark>();
    return darks.empty() ? nullptr : darks.front();
  }
  // Ticks until the dark has come down to y.
  bool DescendTo(double y) {
    return TickUntil([&] { return Dark() != nullptr && Dark()->Y == y; }, 1000);
  }

  TSprite& LastBase() { return *State().LastBase.get(); }
  TPlayer* Ship() { return Form().PlayerRef.get(); }
  // Takes the ship out of the battle: nothing aims at a new one and nothing can destroy
  // it, so the battle's own timeline can be watched undisturbed.
  void RemoveShip() {
    State().Lives = 0;
    Ship()->Kill();
    Tick();
  }

  // A bomb goes off in the next tick; with no ship to clear it, it lasts the whole tick.
  void BombWithoutShip() {
    State().BombBlast = true;
    Tick();
    State().BombBlast = false;
  }

  // A player shot with its corner at (x, y), flying from the next tick on.
  TPlayerShot* ShotAt(double x, double y) {
    State().PlayerGunX = x;
    State().PlayerGunY = y;
    return Spawn<TPlayerShot>(&Engine());
  }

  template <class T>
  T* One() {
    const auto all = All<T>();
    return all.size() == 1 ? all.front() : nullptr;
  }

  // The sprites of class T that were not there at the previous call.
  template <class T>
  int CountNew() {
    int added = 0;
    for (T* sprite : All<T>()) {
      if (seen_.insert(sprite->Id()).second) ++added;
    }
    return added;
  }

 private:
  std::set<uint64_t> seen_;
};

}  // namespace zephyrion::testing
