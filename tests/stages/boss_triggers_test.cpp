// The eight windows of StageProgress that start the bosses and the portal waves.
#include <gtest/gtest.h>

#include "bosses/boss1.hpp"
#include "bosses/boss4.hpp"
#include "enemies/enemy06.hpp"
#include "tests/support/game_fixture.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

struct Window {
  int8_t stage;
  int32_t progress;
  const char* starts;  // the class it creates, or nothing
  int32_t progressAfter;
  SpriteRef<TSprite> GameWorld::*named;  // the reference to the new boss, if any
};

void PrintTo(const Window& w, std::ostream* out) {
  *out << "stage " << int{w.stage} << " progress " << w.progress;
}

constexpr const char* kNothing = "";

const Window kWindows[] = {
    {0, 19, kNothing, 19, nullptr},
    {0, 20, kNothing, 20, nullptr},
    {0, 23, "TBoss1", 30, nullptr},
    {0, 29, "TBoss1", 30, nullptr},
    {0, 30, kNothing, 30, nullptr},
    {1, 70, kNothing, 70, nullptr},
    {1, 71, "TBoss2", 80, &GameWorld::Boss2Ref},
    {1, 79, "TBoss2", 80, &GameWorld::Boss2Ref},
    {1, 80, kNothing, 80, nullptr},
    {2, 90, kNothing, 90, nullptr},
    {2, 91, "TEnemy06", 100, nullptr},
    {2, 99, "TEnemy06", 100, nullptr},
    {2, 100, kNothing, 100, nullptr},
    {2, 120, kNothing, 120, nullptr},
    {2, 121, "TEnemy06", 130, nullptr},
    {2, 129, "TEnemy06", 130, nullptr},
    {2, 130, kNothing, 130, nullptr},
    {2, 155, kNothing, 155, nullptr},
    {2, 156, "TBoss3", 160, &GameWorld::Boss3Ref},
    {2, 159, "TBoss3", 160, &GameWorld::Boss3Ref},
    {2, 160, kNothing, 160, nullptr},
    {3, 195, kNothing, 195, nullptr},
    {3, 196, "TBoss4", 205, &GameWorld::Boss4Ref},
    {3, 204, "TBoss4", 205, &GameWorld::Boss4Ref},
    {3, 205, kNothing, 205, nullptr},
    {4, 235, kNothing, 235, nullptr},
    {4, 236, "TBoss5a", 245, &GameWorld::Boss5aRef},
    {4, 244, "TBoss5a", 245, &GameWorld::Boss5aRef},
    {4, 245, kNothing, 245, nullptr},
    {5, 300, kNothing, 300, nullptr},
    {5, 301, "TBoss6a", 310, &GameWorld::Boss6aRef},
    {5, 309, "TBoss6a", 310, &GameWorld::Boss6aRef},
    {5, 310, kNothing, 310, nullptr},
};

class WindowTest : public testing::GameTest, public ::testing::WithParamInterface<Window> {};

// Run by the ship's stage script in the tick after the game has started, long before
// the first wave is due.
TEST_P(WindowTest, StartsItsBossOrWaveOnlyStrictlyInside) {
  const Window& w = GetParam();
  Start();
  State().Stage = w.stage;
  State().StageProgress = w.progress;
  Tick();
  std::vector<TSprite*> started;
  for (TSprite* sprite : All<TSprite>()) {
    if (sprite->ClassName() == w.starts) started.push_back(sprite);
  }
  EXPECT_EQ(State().StageProgress, w.progressAfter);
  if (w.starts == kNothing) {
    EXPECT_EQ(State().Stage, w.stage);
    EXPECT_EQ(State().BgmTrack, 1);
    EXPECT_EQ(Engine().Count(), 1) << "only the ship";
    return;
  }
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0]->Parent(), &Engine());
  const bool wave = std::string(w.starts) == "TEnemy06";
  EXPECT_EQ(State().Stage, wave ? w.stage : kBossFight) << "a wave leaves the stage alone";
  EXPECT_EQ(State().BgmTrack, wave ? 1 : 2);
  if (!wave) {
    EXPECT_EQ(Form().PlayerRef->SpawnTimer, 0);
  }
  if (w.named) {
    EXPECT_TRUE((Form().*w.named).Names(started[0]));
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTest, ::testing::ValuesIn(kWindows));

using TriggerTest = testing::GameTest;

TEST_F(TriggerTest, TheFourthBossBringsItsPodsAsItsChildren) {
  Start();
  State().Stage = 3;
  State().StageProgress = 200;
  State().LinkedAlive = -3;  // left over from the stage
  Tick();
  TSprite* core = Form().Boss4Ref.get();
  ASSERT_TRUE(core);
  ASSERT_TRUE(Form().Boss4LRef);
  ASSERT_TRUE(Form().Boss4RRef);
  EXPECT_EQ(Form().Boss4LRef->ClassName(), "TBoss4L");
  EXPECT_EQ(Form().Boss4RRef->ClassName(), "TBoss4R");
  EXPECT_EQ(Form().Boss4LRef->Parent(), core);
  EXPECT_EQ(Form().Boss4RRef->Parent(), core);
  EXPECT_EQ(State().LinkedAlive, 2);
}

// Stage 1 raises StageProgress by two a wave: from 30 it lands on 70, the window's
// bound, and the next wave's 72 brings the second boss.
TEST_F(TriggerTest, AGameStartedAtTheSecondStageMeetsItsBossAt72) {
  Start(1);
  ASSERT_EQ(State().StageProgress, 30);
  TPlayer* ship = Form().PlayerRef.get();
  ship->Alpha = 255;  // faded in, but never hit: the waves must not take it
  ship->Collidable = false;
  int ticksAt70 = 0;
  for (int tick = 0; tick < 30 * 25 && !Form().Boss2Ref; ++tick) {
    const int32_t before = State().StageProgress;
    Tick();
    if (State().StageProgress == 70) ++ticksAt70;
    if (Form().Boss2Ref) {
      EXPECT_EQ(before, 70);
    }
  }
  ASSERT_TRUE(Form().Boss2Ref);
  EXPECT_EQ(ticksAt70, 30) << "a whole wave interval on the bound";
  EXPECT_EQ(State().StageProgress, 80);
  EXPECT_EQ(State().Stage, kBossFight);
}

}  // namespace
}  // namespace zephyrion
