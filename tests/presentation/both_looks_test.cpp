// The enhanced look must leave the game exactly as it is. Two games with the same seed,
// one in each look, are played side by side by the soak's restless player, with the
// same clicks, focus changes and frame lengths; every frame slot's trace line (the game
// state, the form's counters, every sprite, everything the game played, drew and wrote)
// must be the same in both.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "app/main_form.hpp"
#include "bosses/boss_pattern.hpp"
#include "tests/support/game_fixture.hpp"
#include "tools/sim/game_fields.hpp"
#include "tools/sim/simulation.hpp"
#include "tools/sim/trace.hpp"
#include "tools/soak/monkey.hpp"

namespace zephyrion {
namespace {

using testing::DataDir;

// Where the stage script brings in each stage boss: a StageProgress just inside the
// window, from which the boss comes at the next spawn.
constexpr int32_t kBossWindows[] = {21, 71, 156, 196, 236, 301};

struct Game {
  const char* name;
  int startKey;      // 0: fire on the title; 1..7: F1..F7
  int8_t missCount;  // set when the game starts (7 takes the final battle's shield route)
  int64_t slots;
  bool callsBosses;  // each stage's boss is brought in early and worn down

  friend void PrintTo(const Game& game, std::ostream* out) { *out << game.name; }
};

// What the games came through, so that the comparison is known to cover it.
struct Seen {
  int bombs = 0, shipsLost = 0, fights = 0, bossesBeaten = 0, finalBattles = 0;
  void Watch(const GameState& before, const GameState& now) {
    bombs += now.BombBlast ? 1 : 0;
    shipsLost += now.MissCount > before.MissCount ? 1 : 0;
    fights += now.Stage == kBossFight && before.Stage != kBossFight ? 1 : 0;
    bossesBeaten += before.Stage == kBossFight && now.Stage >= 0 ? 1 : 0;
    finalBattles += InFinalBattle(now.Stage) && !InFinalBattle(before.Stage) ? 1 : 0;
  }
};

class BothLooksTest : public ::testing::TestWithParam<Game> {
 protected:
  static std::unique_ptr<Simulation> Open(Look look) {
    return std::make_unique<Simulation>(
        SimulationOptions{.dataDir = DataDir(), .seed = 5, .look = look});
  }

  // The same steering for both games: ships topped up, the route kept, bosses hurried.
  static void Steer(Simulation& sim, const Game& game, int64_t slot, bool started) {
    GameState& s = sim.Form().State;
    if (!s.Playing) return;
    if (started) s.MissCount = game.missCount;
    if (s.Lives == 0 || s.Lives == 1) s.Lives = 3;
    if (!game.callsBosses || slot % 700 != 0) return;
    if (s.Stage >= 0 && s.Stage < 6) s.StageProgress = kBossWindows[s.Stage];
    for (auto* boss : SpritesOf<TBossPattern>(sim.Form().DXSpriteEngine)) {
      boss->HitPoints = std::min(boss->HitPoints, 3);
    }
  }

  static std::string Line(Simulation& sim, int64_t slot) {
    const TForm1& form = sim.Form();
    const nlohmann::ordered_json line = {{"tick", slot},
                                         {"state", GameStateJson(form)},
                                         {"form", FormJson(form)},
                                         {"sprites", SpritesJson(form.DXSpriteEngine)},
                                         {"events", EventsJson(sim.Host().TakeEvents())}};
    return line.dump();
  }
};

TEST_P(BothLooksTest, EveryTraceLineIsTheSameInBothLooks) {
  const Game& game = GetParam();
  std::unique_ptr<Simulation> classic = Open(Look::Classic);
  std::unique_ptr<Simulation> enhanced = Open(Look::Enhanced);
  ASSERT_FALSE(classic->Form().LoadFailed);
  soak::Monkey monkey(11, game.startKey);
  int games = 0;
  Seen seen;
  for (int64_t slot = 1; slot <= game.slots && !classic->Closed(); ++slot) {
    const GameState before = classic->Form().State;
    const bool playing = before.Playing;
    const soak::MonkeyMove move = monkey.Next(playing, !classic->Form().DXTimer.Enabled());
    for (Simulation* sim : {classic.get(), enhanced.get()}) {
      if (move.focusLost) sim->Host().SetFocus(false);
      if (move.focusBack) sim->Host().SetFocus(true);
      if (move.click) sim->Host().Click();
      sim->Step(move.input);
    }
    const bool started = !playing && classic->Form().State.Playing;
    games += started ? 1 : 0;
    seen.Watch(before, classic->Form().State);
    for (Simulation* sim : {classic.get(), enhanced.get()})
      Steer(*sim, game, slot, started);
    const std::string expected = Line(*classic, slot);
    ASSERT_EQ(Line(*enhanced, slot), expected) << "the looks part at frame slot " << slot;
  }
  EXPECT_EQ(enhanced->Closed(), classic->Closed());
  // The games went through what the enhanced look shows.
  EXPECT_GE(games, 1);
  EXPECT_GE(seen.bombs, 1);
  EXPECT_GE(seen.shipsLost, 1);
  if (game.callsBosses) {
    EXPECT_GE(seen.fights, 3);
    EXPECT_GE(seen.bossesBeaten, 2);
  } else {
    EXPECT_GE(seen.finalBattles, 1);
  }
  std::cout << game.name << ": " << games << " games, " << seen.bombs << " bombs, "
            << seen.shipsLost << " ships lost, " << seen.fights << " fights, " << seen.bossesBeaten
            << " bosses beaten, " << seen.finalBattles << " final battles\n";
}

INSTANTIATE_TEST_SUITE_P(
    Games, BothLooksTest,
    ::testing::Values(Game{"the stages and their bosses", 0, 0, 12000, true},
                      Game{"the final battle's shield route", 7, 7, 5000, false},
                      Game{"the final battle's open route", 7, 0, 5000, false}),
    [](const ::testing::TestParamInfo<Game>& game) {
      return std::string(game.param.startKey == 0 ? "Stages"
                         : game.param.missCount   ? "Shield"
                                                  : "Open");
    });

}  // namespace
}  // namespace zephyrion
