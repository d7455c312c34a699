// The seam between the game and whoever watches it: a listener hears what happens as it
// happens, and can never draw from the game's random generator while it listens.
#include "world/game_events.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/boss2.hpp"
#include "enemies/enemy01.hpp"
#include "enemies/enemy09.hpp"
#include "enemies/enemy11.hpp"
#include "enemies/enemy12.hpp"
#include "final/last_dark.hpp"
#include "final/maskbom.hpp"
#include "final/star.hpp"
#include "final/wind.hpp"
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

// Every kill of the player's, however the enemy counts its hits, is heard once with its
// cause; an enemy that leaves the playfield is not destroyed and is not heard of.
struct KillCase {
  std::string name;
  TSprite* (*make)(TForm1& form);
  int shots;  // player shots put on it, one a tick
  bool bomb;  // then the bomb goes off; with neither it is left to leave on its own
  std::vector<std::string> heard;
  friend void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }
};

template <class T>
TSprite* Made(TForm1& form) {
  return Spawn<T>(&form.DXSpriteEngine);
}
TSprite* CornerRunner(TForm1& form) {
  form.State.SpawnKind = 3;  // climbs the right edge
  return Made<TEnemy12>(form);
}
TSprite* Star(TForm1& form) {
  form.State.StarSpeed = 2.5F;  // the drift divisor the last core hands its shower
  return Made<TStar>(form);
}

// The heard events that name exactly the class `who`, repeats and all.
std::vector<std::string> HeardOf(const std::vector<std::string>& heard, const std::string& who) {
  std::vector<std::string> of;
  for (const std::string& event : heard) {
    if (event.starts_with(who + " ")) of.push_back(event);
  }
  return of;
}

class DestroyedTest : public GameEventsTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(DestroyedTest, IsHeardOnceWithItsCause) {
  const KillCase& c = GetParam();
  Onlooker onlooker;
  Form().Listen(&onlooker);
  StartQuietly();
  SpriteRef<TSprite> target = c.make(Form());
  const std::string who = target->ClassName();
  for (int shot = 0; shot < c.shots; ++shot) {
    ASSERT_TRUE(target) << "gone before shot " << shot + 1;
    SpawnAt<TPlayerShot>(target->AbsoluteX() + target->Width / 2.0,
                         target->AbsoluteY() + target->Height / 2.0);
    Tick();
  }
  if (c.bomb) Hold(kBombButton);
  if (c.shots == 0 && !c.bomb) {
    for (int i = 0; i < 700 && target; ++i)
      Tick();
  }
  ASSERT_FALSE(target);
  EXPECT_EQ(HeardOf(onlooker.heard, who), c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, DestroyedTest,
    ::testing::Values(KillCase{"EdgeRunnerShot", &Made<TEnemy09>, 21, false, {"TEnemy09 shot"}},
                      KillCase{"EdgeRunnerBombed", &Made<TEnemy09>, 0, true, {"TEnemy09 bombed"}},
                      KillCase{"DiverShot", &Made<TEnemy11>, 6, false, {"TEnemy11 shot"}},
                      KillCase{"CornerRunnerShot", &CornerRunner, 8, false, {"TEnemy12 shot"}},
                      KillCase{"CornerRunnerBombed", &CornerRunner, 0, true, {"TEnemy12 bombed"}},
                      KillCase{"CornerRunnerLeaves", &CornerRunner, 0, false, {}},
                      KillCase{"StarShot", &Star, 4, false, {"TStar shot"}},
                      KillCase{"StarBombed", &Star, 0, true, {"TStar bombed"}},
                      KillCase{"WindBombed", &Made<TWind>, 0, true, {"TWind bombed"}},
                      KillCase{"MaskBombBombed", &Made<TMaskbom>, 0, true, {"TMaskbom bombed"}}),
    [](const auto& test) { return test.param.name; });

TEST_F(GameEventsTest, AListenerThatDrawsFromTheGameGeneratorStopsTheGame) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  Onlooker thief(&Form());
  Form().Listen(&thief);
  StartQuietly();
  EXPECT_DEATH(Hold(InputState::Button1), "random generator was drawn from");
}

}  // namespace
}  // namespace zephyrion::testing
