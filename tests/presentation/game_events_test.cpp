// The seam between the game and whoever watches it: a listener hears what happens as it
// happens, and can never draw from the game's random generator while it listens.
#include "world/game_events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/boss2.hpp"
#include "enemies/enemy01.hpp"
#include "final/last_dark.hpp"
#include "platform/random.hpp"
#include "tests/world/play_test.hpp"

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
  void FightBegan(const TSprite& boss) override { heard.push_back(boss.ClassName() + " came"); }
  void BossStruck(const TSprite& boss) override { heard.push_back(boss.ClassName() + " struck"); }
  void BossFell(const TSprite& boss) override { heard.push_back(boss.ClassName() + " fell"); }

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
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(game.Random(100), twin.Random(100));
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
  for (int i = 0; i < 40 && dart; ++i)
    Tick();
  ASSERT_FALSE(dart) << "the shot did not reach the dart";
  Hold(Button(2));
  ShipFadedIn();
  SpawnAt<TEnemy01>(Ship().X, Ship().Y);
  Tick(2);
  const std::vector<std::string> expected = {"started", "fired",           "TEnemy01 shot",
                                             "bomb",    "TEnemy01 bombed", "lost"};
  EXPECT_EQ(onlooker.heard, expected);
  Form().Listen(nullptr);
  Tick(20);
  EXPECT_EQ(onlooker.heard.size(), expected.size()) << "nobody listens any more";
}

// The heard events that name `who`, with each run of repeats as one.
std::vector<std::string> Story(const std::vector<std::string>& heard, const std::string& who) {
  std::vector<std::string> story;
  for (const std::string& event : heard) {
    if (event.find(who) == std::string::npos) continue;
    if (story.empty() || story.back() != event) story.push_back(event);
  }
  return story;
}

TEST_F(GameEventsTest, ABossFightIsHeardFromItsStartThroughItsHitsToItsFall) {
  Onlooker onlooker;
  Form().Listen(&onlooker);
  Start();
  ShipOutOfHarm();
  State().StageProgress = 75;  // inside the second boss's trigger window
  Tick();
  SpriteRef<TBoss2> boss = All<TBoss2>().front();
  ASSERT_TRUE(boss);
  Ship().X = boss->X + boss->Width / 2.0 - Ship().Width / 2.0;
  const int32_t full = boss->HitPoints;
  Hold(InputState::Button1, 120);
  ASSERT_LT(boss->HitPoints, full);
  boss->HitPoints = 0;
  Hold(InputState::Button1, 30);
  ASSERT_FALSE(boss);
  const std::vector<std::string> story = Story(onlooker.heard, "TBoss2");
  const std::vector<std::string> expected = {"TBoss2 came", "TBoss2 struck", "TBoss2 fell"};
  EXPECT_EQ(story, expected);
}

TEST_F(GameEventsTest, TheFinalBattleBeginsAsAFightWithTheDark) {
  Onlooker onlooker;
  Form().Listen(&onlooker);
  Start(7);
  Form().LastSet();
  auto* dark = dynamic_cast<TLastDark*>(State().FinalCore.get());
  ASSERT_NE(dark, nullptr);
  EXPECT_EQ(onlooker.heard.back(), "TLastDark came");
  dark->HitPoints = -1;
  Tick();
  EXPECT_EQ(onlooker.heard.back(), "TLastDark fell");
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
