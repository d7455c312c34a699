// The games the bench plays whole, tick by tick, for the longest tick and frame a player
// meets: the golden replays of the final battle, and each stage started from the title's
// keys.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/look.hpp"
#include "tools/sim/simulation.hpp"

namespace zephyrion::bench {

struct GameRecipe {
  std::string name;
  std::string replay;  // a golden replay (tests/golden/NAME.replay), played to its end
  int stageKey = 0;    // or the title's stage-select key (F1..F7), then kStartTicks of play
};

struct Game {
  std::unique_ptr<Simulation> sim;
  // Before each slot, outside the time: the replay's clicks and focus changes, and the
  // input the slot reads.
  std::function<SlotInput()> before;
  // After each slot, outside the time: throws std::runtime_error when a replay has left
  // its recording.
  std::function<void()> after = [] {};
};

// Every game, in the order the report lists them.
const std::vector<GameRecipe>& Games();

// The frame slots a game runs; the replays are read from `goldenDir`.
int64_t SlotsOf(const GameRecipe& recipe, const std::filesystem::path& goldenDir);

Game BuildGame(const GameRecipe& recipe, const std::filesystem::path& dataDir,
               const std::filesystem::path& goldenDir, Look look);

// The title, the key, and ten seconds of the stage: its banner, its first waves and the
// first pictures of each.
constexpr int64_t kStartTicks = 600;

}  // namespace zephyrion::bench
