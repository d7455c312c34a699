/*
 * Checks, for a table of targets, what a single player shot does: the score it earns, whether the
 * target goes, and whether the shot is used up. Each row supplies a create function, so one test
 * body serves all the types. The body spawns the shot, then the target, moves the target onto the
 * shot and runs one tick.
 */
#include <string>

#include "enemies/enemy01.hpp"
#include "enemies/enemy02.hpp"
#include "enemies/enemy03.hpp"
#include "enemies/enemy04.hpp"
#include "enemies/enemy05.hpp"
#include "enemies/enemy06.hpp"
#include "enemies/enemy07.hpp"
#include "enemies/enemy08.hpp"
#include "enemies/enemy12.hpp"
#include "enemies/enemy14.hpp"
#include "enemies/enemy_shot.hpp"
#include "tests/world/play_test.hpp"

namespace zephyrion::testing {
namespace {

// Takes a GameState it does not use so that its signature matches CreateSplinter and both fit
// TargetCase::create.
template <class T>
TSprite* Create(TSprite* root, GameState&) {
  return Spawn<T>(root);
}

TSprite* CreateSplinter(TSprite* root, GameState& s) {
  // A splinter needs a kind in the shared state before it is spawned; the other targets are
  // created without one.
  s.SpawnKind = 1;
  return Spawn<TEnemy12s>(root);
}

struct TargetCase {
  std::string name;
  TSprite* (*create)(TSprite* root, GameState& s);
  int32_t score;
  bool destroyed;
  friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class ShotTargetTest : public PlayTest, public ::testing::WithParamInterface<TargetCase> {};

// The shot is older than its target, so it tests for hits before the target moves.
TEST_P(ShotTargetTest, OneShotDestroysItAndScoresWhatItIsWorth) {
  const TargetCase& c = GetParam();
  StartQuietly();
  SpriteRef<TPlayerShot> shot = SpawnAt<TPlayerShot>(100, 160);
  SpriteRef<TSprite> target = c.create(&Engine(), State());
  // Replaces whatever position the target chose at its creation, so that every type meets the shot
  // at the same place.
  target->X = 100;
  target->Y = 150;
  Tick();
  EXPECT_EQ(State().Score, c.score);
  // Score and destruction are separate: the enemy bullet is destroyed for 0 points, while the
  // portal survives and leaves the shot collidable to fly on.
  EXPECT_EQ(!target, c.destroyed);
  EXPECT_EQ(shot->Collidable, !c.destroyed) << "the hit stops the shot";
}

INSTANTIATE_TEST_SUITE_P(Targets, ShotTargetTest,
                         ::testing::Values(TargetCase{"Dart", &Create<TEnemy01>, 30, true},
                                           TargetCase{"Swooper", &Create<TEnemy02>, 60, true},
                                           TargetCase{"DroppedDrone", &Create<TEnemy03>, 15, true},
                                           TargetCase{"ScatteredDrone", &Create<TEnemy04>, 15,
                                                      true},
                                           TargetCase{"Weaver", &Create<TEnemy05>, 80, true},
                                           TargetCase{"SpiralDart", &Create<TEnemy07>, 15, true},
                                           TargetCase{"Zigzagger", &Create<TEnemy08>, 40, true},
                                           TargetCase{"Splinter", &CreateSplinter, 20, true},
                                           TargetCase{"SideCrosser", &Create<TEnemy14>, 30, true},
                                           TargetCase{"EnemyBullet", &Create<TEnemyShot>, 0, true},
                                           TargetCase{"Portal", &Create<TEnemy06>, 0, false}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace zephyrion::testing
