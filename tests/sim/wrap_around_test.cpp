// `set` may give the game's 32-bit integers any value. A sum past their range wraps
// around as on the original platform (and never overflows: under the sanitizers an
// overflow aborts the test), so each case plays the real game until that sum is made and
// looks at the wrapped result.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "app/main_form.hpp"
#include "tests/shell/events.hpp"
#include "tests/support/game_fixture.hpp"
#include "tools/sim/game_fields.hpp"
#include "tools/sim/input_script.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

TEST(WrappingInt32, SumsDifferencesAndProductsWrapAround) {
  const WrappingInt32 top{INT32_MAX}, bottom{INT32_MIN};
  EXPECT_EQ(top + 1, INT32_MIN);
  EXPECT_EQ(1 + top, INT32_MIN);
  EXPECT_EQ(bottom - 32, INT32_MAX - 31);
  EXPECT_EQ(-bottom, INT32_MIN);
  EXPECT_EQ(top * 2, -2);
  WrappingInt32 count = top;
  EXPECT_EQ(++count, INT32_MIN);
  EXPECT_EQ(--count, INT32_MAX);
  EXPECT_EQ(bottom - 0.5, INT32_MIN - 0.5) << "with a real the arithmetic is in reals";
}

// Fire from the start on: a tap every other tick.
std::string Firing(int ticks) {
  std::string script = "hold 2 Button1\n";
  for (int tick = 4; tick <= ticks; tick += 2)
    script += "hold " + std::to_string(tick) + " Button1\n";
  return script;
}

TEST(ExtremeValues, SumsPastTheRangeWrapAround) {
  struct Case {
    const char* what;
    std::string script;
    int ticks;
    std::function<void(TForm1&)> expect;
  };
  const Case cases[] = {
      {"a hit on top of the highest score", Firing(400) + "set 5 Score 2147483647\n", 400,
       [](TForm1& f) { EXPECT_LT(f.State.Score, 0); }},
      {"a spawn past the highest StageProgress", Firing(100) + "set 5 StageProgress 2147483647\n",
       100, [](TForm1& f) { EXPECT_LT(f.State.StageProgress, INT32_MIN + 10); }},
      {"a hit past the first boss's highest count",
       Firing(400) + "set 5 StageProgress 20\nset 5 Boss1HitCount 2147483647\n", 400,
       [](TForm1& f) { EXPECT_LT(f.State.Boss1HitCount, 0); }},
      {"the ship kept inside a playfield of the lowest width",
       Firing(30) + "set 5 ScreenWidth -2147483648\n", 30,
       [](TForm1& f) {
         const TPlayer& ship = *f.PlayerRef.get();
         EXPECT_EQ(ship.X, 2147483648.0 - ship.Width);
       }},
      {"the ship and the heads-up texts on a playfield of the lowest height",
       Firing(30) + "set 5 ScreenHeight -2147483648\n", 30,
       [](TForm1& f) {
         const TPlayer& ship = *f.PlayerRef.get();
         EXPECT_EQ(ship.Y, 2147483648.0 - ship.Height);
       }},
      {"a game started past the highest count of games",
       "set 1 ChallengerCount 2147483647\n" + Firing(4), 4,
       [](TForm1& f) { EXPECT_EQ(f.ChallengerCount, INT32_MIN); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Simulation sim({.dataDir = testing::DataDir(), .seed = 1});
    const InputScript script = ParseInputScript(c.script, CheckSettableField);
    for (int tick = 1; tick <= c.ticks; ++tick)
      sim.StepScript(script);
    ASSERT_TRUE(sim.Form().State.Playing);
    c.expect(sim.Form());
  }
}

// The extra lives of a boss's death and the counts of the end screens, with the
// counters already at the ends of their range.
TEST(ExtremeValues, ExtraLivesAndEndScreensWrapAround) {
  Simulation sim({.dataDir = testing::DataDir(), .seed = 1});
  sim.Run(1);
  TForm1& form = sim.Form();
  GameState& s = form.State;
  s.Score = 14'955'000;
  s.ExtendMark = INT32_MIN;  // (Score - ExtendMark) / 5000 extra lives: -426505 after the wrap
  s.Lives = 3;
  form.UP();
  EXPECT_EQ(s.Lives, -6) << "3 - 426505, cut to 8 bits";

  form.PerfectCount = INT32_MAX;
  form.Ending(3);
  sim.Host().TakeEvents();
  sim.Run(1);
  EXPECT_TRUE(
      testing::HasText(sim.Host().TakeEvents(), "-2147483648人目の完全制覇者です", 80, 240));

  // A game-over screen counts the games not won: INT32_MIN - 1.
  sim.Run(600);
  form.ChallengerCount = INT32_MIN;
  s.GameOverTimer = 600;
  sim.Host().TakeEvents();
  sim.Run(1);
  EXPECT_TRUE(testing::HasText(sim.Host().TakeEvents(), "こうして2147483647人の", 80, 200));
}

}  // namespace
}  // namespace zephyrion
