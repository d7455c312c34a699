/*
 * Turns a recipe into a ready simulation with two hooks, which the caller runs around each slot:
 * before, Step, after. A recipe that names a replay is driven by its recording; one without starts
 * a seed 1 game and presses a stage key. SlotsOf says how many slots to run.
 */
#include "tools/bench/games.hpp"

#include <stdexcept>

#include "app/main_form.hpp"
#include "app/replay.hpp"

namespace zephyrion::bench {
namespace {

std::filesystem::path ReplayPath(const GameRecipe& recipe, const std::filesystem::path& dir) {
  return dir / (recipe.replay + ".replay");
}

Game PlayedBack(const GameRecipe& recipe, const std::filesystem::path& dataDir,
                const std::filesystem::path& goldenDir, Look look) {
  Replay replay = ReadReplay(ReplayPath(recipe, goldenDir));
  Game game;
  // The seed is taken here, before the replay is moved into the playback below.
  game.sim = std::make_unique<Simulation>(
      SimulationOptions{.dataDir = dataDir, .seed = replay.seed, .look = look});
  // Shared, since both hooks work on one playback and must keep it alive after this function
  // returns.
  auto playback = std::make_shared<ReplayPlayback>(game.sim->Form(), std::move(replay));
  game.before = [playback] {
    const std::optional<int32_t> lag = playback->BeforeTick();
    if (!lag) throw std::runtime_error("the replay ended early: " + playback->Problem());
    return SlotInput{.lag = lag};
  };
  game.after = [playback] {
    if (!playback->AfterFrame()) throw std::runtime_error(playback->Problem());
  };
  return game;
}

Game Started(const GameRecipe& recipe, const std::filesystem::path& dataDir, Look look) {
  Game game;
  game.sim =
      std::make_unique<Simulation>(SimulationOptions{.dataDir = dataDir, .seed = 1, .look = look});
  // The raw pointer stays good when the Game is moved, as the unique_ptr hands over the same
  // Simulation.
  game.before = [sim = game.sim.get(), key = FunctionKeyButton(recipe.stageKey)] {
    SlotInput input;
    // With Slots() at 1 the key is held; at 2 the sum is 3 and it is up again.
    if (sim->Slots() + 1 == 2) input.held.Set(key);  // the first title is drawn, then the key
    return input;
  };
  return game;
}

}  // namespace

const std::vector<GameRecipe>& Games() {
  static const std::vector<GameRecipe> games = [] {
    std::vector<GameRecipe> all = {{"final_core", "final-core"}, {"final_dark", "final-dark"}};
    // The empty replay name is what sends these seven to Started.
    for (int key = 1; key <= 7; ++key)
      all.push_back({"start_F" + std::to_string(key), "", key});
    return all;
  }();
  return games;
}

int64_t SlotsOf(const GameRecipe& recipe, const std::filesystem::path& goldenDir) {
  return recipe.replay.empty() ? kStartTicks : ReadReplay(ReplayPath(recipe, goldenDir)).ticks;
}

Game BuildGame(const GameRecipe& recipe, const std::filesystem::path& dataDir,
               const std::filesystem::path& goldenDir, Look look) {
  Game game = recipe.replay.empty() ? Started(recipe, dataDir, look)
                                    : PlayedBack(recipe, dataDir, goldenDir, look);
  if (game.sim->Form().LoadFailed) throw std::runtime_error("the game's files are not in Data");
  return game;
}

}  // namespace zephyrion::bench
