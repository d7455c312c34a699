// The scenes the benchmarks measure, each played into place by the real game on the
// headless host with the generated Data folder, the way the scenario tests reach them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input_states.hpp"
#include "platform/look.hpp"
#include "tools/sim/simulation.hpp"

namespace zephyrion::bench {

enum class SceneKind { Title, BusyStage, FortressVolleys, LastCore, Shield, BulletHell };

struct SceneRecipe {
  SceneKind kind;
  std::string name;
  int enemyShots = 0;  // the bullet-hell scenes' size
};

struct Scene {
  std::unique_ptr<Simulation> sim;
  InputStates held;  // what the player holds while the scene is measured
  // Run before each measured tick, outside the time: brings back what the tick took away
  // (the bullet-hell scenes keep their number of shots).
  std::function<void()> refill = [] {};
};

// Every scene, in the order the report lists them.
const std::vector<SceneRecipe>& Scenes();

// Plays a game into the scene, in the classic or the enhanced look; throws
// std::runtime_error when it cannot be reached.
Scene BuildScene(const SceneRecipe& recipe, const std::filesystem::path& dataDir,
                 Look look = Look::Classic);

// The bullet-hell scenes: the ship, this many of its shots, and enemy shots from 500 to
// 3,000.
constexpr int kPlayerShots = 40;
constexpr int kMostEnemyShots = 3000;

}  // namespace zephyrion::bench
