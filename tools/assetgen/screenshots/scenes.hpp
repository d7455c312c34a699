// The situations of the game that docs/screenshots/ shows, each played from the start of a
// fresh game; docs/screenshots/README.md says what each shows.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zephyrion::screenshots {

struct SceneRun {
  std::filesystem::path dataDir;
  std::filesystem::path outDir;
};

struct Scene {
  std::string name;  // the PNG files start with it
  std::function<void(const SceneRun&)> play;
};

const std::vector<Scene>& Scenes();

}  // namespace zephyrion::screenshots
