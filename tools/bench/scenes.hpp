// The scenes the benchmarks measure, each played into place by the real game on the
// headless host with the generated Data folder, the way the scenario tests reach them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/input_states.hpp"
#include "platform/look.hpp"
#include "tools/sim/simulation.hpp"

namespace zephyrion::bench {

enum class SceneKind { Title, BusyStage, FortressVolleys, LastCore, Shield, Stress };

struct Scene {
  std::unique_ptr<Simulation> sim;
  InputStates held;  // what the player holds while the scene is measured
};

// Every scene with its benchmark name, in the order the report lists them.
const std::vector<std::pair<SceneKind, std::string>>& SceneNames();

// Plays a game into the scene, in the classic or the enhanced look; throws
// std::runtime_error when it cannot be reached.
Scene BuildScene(SceneKind kind, const std::filesystem::path& dataDir, Look look = Look::Classic);

// How many sprites of the stress scene collide with each other.
constexpr int kStressSprites = 2000;

}  // namespace zephyrion::bench
