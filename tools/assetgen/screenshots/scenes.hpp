// The situations of the game that docs/screenshots/ shows, each played from the start of a
// fresh game; docs/screenshots/README.md says what each shows.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/look.hpp"

namespace zephyrion::screenshots {

struct SceneRun {
  std::filesystem::path dataDir;
  std::filesystem::path outDir;
  Look look = Look::Classic;
};

struct Scene {
  std::string name;  // the PNG files start with it
  std::function<void(const SceneRun&)> play;
};

const std::vector<Scene>& Scenes();

// The enhanced look's own scenes: its feedback at the moments it is made for.
const std::vector<Scene>& FeedbackScenes();

}  // namespace zephyrion::screenshots
