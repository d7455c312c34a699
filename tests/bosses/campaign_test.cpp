// A game through the six boss fights. Each fight is reached by moving StageProgress into
// its window, as the simulator's `set` does; then a ship that holds fire throughout
// steers under its target until the boss falls and the next stage begins. The ship can
// be hit like any other: lost ships are made up so that the game does not end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bosses/boss1.hpp"
#include "tests/support/game_fixture.hpp"
#include "tools/sim/game_fields.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

struct Fight {
  int8_t stage;
  int32_t progress;                       // inside the boss's window
  SpriteRef<TSprite> GameWorld::*target;  // nullptr: the swarm
  double aimOffset;  // beside the heavy shots that fall from the sixth boss's centre
  int8_t stageAfter;
};

void PrintTo(const Fight& f, std::ostream* out) {
  *out << "the boss of stage " << int{f.stage};
}

constexpr int kMostTicks = 30000;

class CampaignTest : public testing::GameTest {
 protected:
  // The swarm's cell nearest the gun, or the boss the reference names.
  const TSprite* Target(const Fight& fight) {
    if (fight.target) return (Form().*fight.target).get();
    const TSprite* nearest = nullptr;
    double best = std::numeric_limits<double>::max();
    for (const TBoss1* cell : All<TBoss1>()) {
      const double distance = std::fabs(Centre(*cell) - State().PlayerGunX);
      if (!cell->Dead() && distance < best) {
        best = distance;
        nearest = cell;
      }
    }
    return nearest;
  }

  static double Centre(const TSprite& sprite) { return sprite.AbsoluteX() + sprite.Width / 2.0; }

  // Fire held; low on the playfield, under the target.
  InputStates Autopilot(const Fight& fight) {
    InputStates held;
    held.Set(kFireButton);
    held.Set(InputState::Down);
    const TPlayer* ship = Form().PlayerRef.get();
    const TSprite* target = Target(fight);
    if (!ship || !target) return held;
    const double aim = Centre(*target) + fight.aimOffset;
    const double gun = Centre(*ship);
    if (gun < aim - 2) held.Set(InputState::Right);
    if (gun > aim + 2) held.Set(InputState::Left);
    return held;
  }
};

TEST_F(CampaignTest, FightsEveryBossToItsFallAndGoesOnToTheNextStage) {
  const Fight fights[] = {
      {0, 21, nullptr, 0, 1},
      {1, 71, &GameWorld::Boss2Ref, 0, 2},
      {2, 156, &GameWorld::Boss3Ref, 0, 3},
      {3, 196, &GameWorld::Boss4Ref, 0, 4},
      {4, 236, &GameWorld::Boss5aRef, 0, 5},
      {5, 301, &GameWorld::Boss6aRef, -50, 6},
  };
  Start();
  for (const Fight& fight : fights) {
    SCOPED_TRACE(::testing::PrintToString(fight));
    SetField(Form(), "Stage", fight.stage);
    SetField(Form(), "StageProgress", fight.progress);
    int fightTicks = 0;
    for (int tick = 0; tick < kMostTicks && State().Stage != fight.stageAfter; ++tick) {
      if (State().Lives < 1) SetField(Form(), "Lives", 2);
      Tick(1, Autopilot(fight));
      if (State().Stage == kBossFight) {
        ++fightTicks;
        ASSERT_EQ(State().BgmTrack, 2) << "the boss music plays throughout the fight";
      }
      for (const HostEvent& event : Host().TakeEvents()) {
        ASSERT_NE(event.kind, HostEvent::Kind::Error) << event.name;
      }
      ASSERT_TRUE(State().Playing);
    }
    EXPECT_GT(fightTicks, 0);
    ASSERT_EQ(State().Stage, fight.stageAfter);
    EXPECT_EQ(State().BgmTrack, 1) << "the stage music is back";
    EXPECT_EQ(State().BossStage, 0);
  }
}

}  // namespace
}  // namespace zephyrion
