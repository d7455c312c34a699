// Whole final battles played through the real input by a scripted pilot, from the F7
// start through the trigger to each of the three ways the game is won, the clear screen
// and the return to the title.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "final/final.hpp"
#include "final/last1tr.hpp"
#include "final/last_boss.hpp"
#include "final/last_center.hpp"
#include "tests/final/final_battle.hpp"
#include "tests/shell/events.hpp"

namespace zephyrion {
namespace {

using testing::HasText;

constexpr int kTickLimit = 20000;

class ScriptedGameTest : public testing::FinalBattleTest {
 protected:
  // F7 with that many ships already lost; nothing else of the game is touched.
  void StartWithLosses(int8_t missCount) {
    Start(7);
    State().MissCount = missCount;
    conquerors_ = Form().ConquerorCount;
    perfect_ = Form().PerfectCount;
  }

  // One tick of the pilot: it steers the ship's centre to centreX and its top to row,
  // tapping fire while firing. Lost ships are made up for, so that the battle runs to
  // its end however often the ship is hit.
  void Fly(std::optional<double> centreX, double row, bool firing) {
    if (State().Lives < 3) State().Lives = 3;
    InputStates held;
    if (const TPlayer* ship = Ship(); ship != nullptr && !ship->Dying) {
      const bool reversed = ship->Speed < 0;
      if (centreX) {
        const double dx = *centreX - (ship->X + ship->Width / 2.0);
        if (dx > 3) held.Set(reversed ? InputState::Left : InputState::Right);
        if (dx < -3) held.Set(reversed ? InputState::Right : InputState::Left);
      }
      if (ship->Y > row + 3) held.Set(reversed ? InputState::Down : InputState::Up);
      if (ship->Y < row - 3) held.Set(reversed ? InputState::Up : InputState::Down);
      if (firing && Sim().Slots() % 2 == 0) held.Set(kFireButton);
    }
    Tick(1, held);
  }
  static std::optional<double> CentreOf(const TSprite* target) {
    if (target == nullptr) return std::nullopt;
    return target->AbsoluteX() + target->Width / 2.0;
  }

  // Plays until done() holds or the game is won; false when neither came.
  bool FlyUntil(const std::function<bool()>& done, const std::function<void()>& step) {
    for (int i = 0; i < kTickLimit && State().Playing; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }

  // The clear screen holds the frozen battle, then the title comes back with the win
  // counted once.
  void ExpectClearAndTitle(bool perfect, const std::string& text) {
    ASSERT_TRUE(Form().ShowingClear());
    EXPECT_EQ(Form().ConquerorCount, conquerors_ + 1);
    EXPECT_EQ(Form().PerfectCount, perfect_ + (perfect ? 1 : 0));
    TakeEvents();
    Tick();
    const auto events = TakeEvents();
    EXPECT_TRUE(HasText(events, "あなたは", 80, 220));
    EXPECT_TRUE(HasText(events, text, 80, 240)) << text;
    int ticks = 1;
    while (Form().ShowingClear() && ticks < 1000) {
      Tick();
      ++ticks;
    }
    EXPECT_GE(ticks, 599);
    EXPECT_FALSE(State().Playing);
    EXPECT_EQ(Engine().Count(), 0) << "the game was reset";
    EXPECT_EQ(State().Stage, 0);
    EXPECT_EQ(Form().ConquerorCount, conquerors_ + 1);
    EXPECT_EQ(Form().PerfectCount, perfect_ + (perfect ? 1 : 0));
    const auto errors = Errors();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
  }

  // The lowest boss on the shield whose shots are not stopped by the blocker first.
  const TSprite* ReachableShieldBoss() {
    const TSprite* best = nullptr;
    for (const TLastBoss* boss : All<TLastBoss>()) {
      if (boss->Slot == 4 || boss->Dead()) continue;
      if (best == nullptr || boss->AbsoluteY() > best->AbsoluteY()) best = boss;
    }
    return best;
  }

  int32_t conquerors_ = 0;
  int32_t perfect_ = 0;
};

// The shield route in full: the six bosses shot off the shield, then the dark.
TEST_F(ScriptedGameTest, TheShieldRouteIsWonByShootingTheDarkDown) {
  StartWithLosses(7);
  ASSERT_TRUE(
      FlyUntil([&] { return One<TLast1tr>() != nullptr; }, [&] { Fly(std::nullopt, 326, false); }));
  EXPECT_EQ(State().Stage, kShieldRoute);
  ASSERT_TRUE(FlyUntil([&] { return !State().TrActive; },
                       [&] { Fly(CentreOf(ReachableShieldBoss()), 326, true); }));
  EXPECT_EQ(State().EvenBossesLeft, 0);
  EXPECT_EQ(State().OddBossesLeft, 0);
  TLastDark* dark = Dark();
  ASSERT_NE(dark, nullptr);
  EXPECT_TRUE(dark->Collidable);
  ASSERT_TRUE(
      FlyUntil([&] { return Form().ShowingClear(); }, [&] { Fly(CentreOf(dark), 326, true); }));
  EXPECT_LT(dark->HitPoints, 0) << "shot down: Ending(2)";
  ExpectClearAndTitle(false, std::to_string(conquerors_ + 1) + "人目の制覇者です");
}

// On the open route the ship flies into the dark before the figure has risen.
TEST_F(ScriptedGameTest, TheOpenRouteIsWonByTouchingTheDark) {
  StartWithLosses(6);
  ASSERT_TRUE(FlyUntil([&] { return Dark() != nullptr && Dark()->Y >= 119; },
                       [&] { Fly(std::nullopt, 326, false); }));
  EXPECT_EQ(State().Stage, kOpenRoute);
  TLastDark* dark = Dark();
  // Right of the figure's column first, then straight up into the dark.
  constexpr double kClearOfTheFigure = 240;
  ASSERT_TRUE(FlyUntil([&] { return Ship() && Ship()->X >= kClearOfTheFigure - 16; },
                       [&] { Fly(kClearOfTheFigure, 326, false); }));
  ASSERT_TRUE(
      FlyUntil([&] { return Form().ShowingClear(); }, [&] { Fly(kClearOfTheFigure, 150, false); }));
  EXPECT_GE(dark->HitPoints, 0);
  EXPECT_FALSE(dark->Movable) << "touched: Ending(1)";
  EXPECT_FALSE(State().LastIHit);
  // Not a perfect clear: the clear screen counts the win among the conquerors.
  ExpectClearAndTitle(false, std::to_string(conquerors_ + 1) + "人目の制覇者です");
}

// The open route in full: the masked core, then the last core shot down.
TEST_F(ScriptedGameTest, TheOpenRouteIsWonPerfectlyByShootingTheLastCore) {
  StartWithLosses(0);
  ASSERT_TRUE(FlyUntil([&] { return State().LastIHit; }, [&] { Fly(std::nullopt, 326, false); }));
  EXPECT_EQ(State().Stage, kOpenRoute);
  ASSERT_TRUE(FlyUntil([&] { return One<TFinal>() != nullptr; },
                       [&] { Fly(CentreOf(State().FinalCore.get()), 326, true); }));
  TFinal* last = One<TFinal>();
  ASSERT_TRUE(
      FlyUntil([&] { return Form().ShowingClear(); }, [&] { Fly(CentreOf(last), 300, true); }));
  EXPECT_LT(last->HitPoints, 0) << "Ending(4)";
  ExpectClearAndTitle(true, std::to_string(perfect_ + 1) + "人目の完全制覇者です");
}

}  // namespace
}  // namespace zephyrion
