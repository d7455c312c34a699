// A game whose ship holds still out of harm's way, so that bosses can be brought in by
// the triggers, shot and bombed on purpose, and their timelines counted tick by tick.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "stages/boss_triggers.hpp"
#include "tests/support/game_fixture.hpp"
#include "world/player.hpp"
#include "world/player_shot.hpp"

namespace zephyrion::testing {

class BossTest : public GameTest {
 protected:
  void SetUp() override {
    Start();
    Tick();  // the ship's first move publishes its size
    ship_ = Form().PlayerRef.get();
    // A ship that does not move is never hit and runs no stage script.
    ship_->Movable = false;
  }

  TPlayer& Ship() { return *ship_; }

  // Starts the fight of the window that progress lies in, as the stage script does.
  void Bring(int32_t progress) {
    State().StageProgress = progress;
    RunBossTriggers(Ship());
  }

  // Puts player shots into the lower middle of target, where its own collision test
  // finds them in the next tick.
  void ShootAt(const TSprite& target, int count = 1) {
    State().PlayerGunX = target.AbsoluteX() + target.Width / 2.0 - 8;
    State().PlayerGunY = target.AbsoluteY() + target.Height - 30;
    for (int i = 0; i < count; ++i)
      Spawn<TPlayerShot>(&Engine());
  }

  // How many sprites of each of those classes appeared in each of the next `ticks`
  // ticks, as children of the boss or of the playfield, keyed by (tick, class name).
  std::map<std::pair<int, std::string>, int> CountArrivals(int ticks, const TSprite& boss,
                                                           const std::set<std::string>& classes) {
    std::map<std::pair<int, std::string>, int> arrivals;
    uint64_t newest = NewestId();
    for (int tick = 1; tick <= ticks; ++tick) {
      Tick();
      for (TSprite* sprite : All<TSprite>()) {
        const bool released = sprite->Parent() == &boss || sprite->Parent() == &Engine();
        if (sprite->Id() > newest && released && classes.count(sprite->ClassName())) {
          ++arrivals[{tick, sprite->ClassName()}];
        }
      }
      newest = NewestId();
    }
    return arrivals;
  }

  uint64_t NewestId() {
    uint64_t newest = 0;
    for (TSprite* sprite : All<TSprite>())
      newest = std::max(newest, sprite->Id());
    return newest;
  }

 private:
  TPlayer* ship_ = nullptr;
};

}  // namespace zephyrion::testing
