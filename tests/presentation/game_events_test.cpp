// The seam between the game and whoever watches it: a listener hears what happens as it
// happens, and can never draw from the game's random generator while it listens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/enemy01.hpp"
#include "platform/random.hpp"
#include "tests/world/play_test.hpp"
#include "world/game_events.hpp"

namespace zephyrion::testing {
namespace {

// Writes down what it hears; a thief also draws from the game's generator when the ship
// fires.
class Onlooker : public GameEvents {
 public:
  explicit Onlooker(GameWorld* thief = nullptr) : thief_(thief) {}

  void GameStarted(const TSprite&) override { heard.push_back("started"); }
  void ShipFired(const TSprite&) override {
    heard.push_back("fired");
    if (thief_) thief_->Random(10);
  }
  void BombSetOff(const TSprite&) override { heard.push_back("bomb"); }
  void ShipLost(const TSprite&) override { heard.push_back("lost"); }
  void Destroyed(const TSprite& target, Cause cause) override {
    heard.push_back(target.ClassName() + (cause == Cause::Shot ? " shot" : " bombed"));
  }

  std::vector<std::string> heard;

 private:
  GameWorld* thief_;
};

TEST(RandomLock, ADrawWhileTheGeneratorIsLockedStopsTheProgram) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  RandomGenerator game, twin;
  game.Seed(7);
  twin.Seed(7);
  {
    const RandomGenerator::DrawLock outer(game);
    const RandomGenerator::DrawLock inner(game);
    EXPECT_DEATH(game.Random(3), "random generator was drawn from");
  }
  EXPECT_FALSE(game.Locked()) << "locks nest and end with their scope";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(game.Random(100), twin.Random(100));
}

class GameEventsTest : public PlayTest {};

TEST_F(GameEventsTest, AListenerHearsEachEventOnceAsItHappens) {
  Onlooker onlooker;
  Form().Listen(&onlooker);
  StartQuietly();
  SpriteRef<TEnemy01> dart = SpawnAt<TEnemy01>(Ship().X, Ship().Y - 100);
  dart->Slope = 0;
  SpawnAt<TEnemy01>(Ship().X, 40)->Slope = 0;  // out of the shot's way, for the bomb
  Hold(InputState::Button1);
  for (int i = 0; i < 40 && dart; ++i) Tick();
  ASSERT_FALSE(dart) << "the shot did not reach the dart";
  Hold(Button(2));
  ShipFadedIn();
  SpawnAt<TEnemy01>(Ship().X, Ship().Y);
  Tick(2);
  const std::vector<std::string> expected = {"started", "fired", "TEnemy01 shot", "bomb",
                                             "TEnemy01 bombed", "lost"};
  EXPECT_EQ(onlooker.heard, expected);
  Form().Listen(nullptr);
  Tick(20);
  EXPECT_EQ(onlooker.heard.size(), expected.size()) << "nobody listens any more";
}

TEST_F(GameEventsTest, AListenerThatDrawsFromTheGameGeneratorStopsTheGame) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  Onlooker thief(&Form());
  Form().Listen(&thief);
  StartQuietly();
  EXPECT_DEATH(Hold(InputState::Button1), "random generator was drawn from");
}

}  // namespace
}  // namespace zephyrion::testing
