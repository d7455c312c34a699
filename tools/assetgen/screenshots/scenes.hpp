// The situations of the game that docs/screenshots/ shows, each played from the start of a
// fresh game; docs/screenshots/README.md says what each shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/look.hpp"

namespace zephyrion::screenshots {

constexpr int kBannerFadedTicks = 150;  // the stage banner has faded

// StageProgress inside each boss's trigger window, as the stage script counts it.
constexpr int32_t kBossWindow[6] = {25, 75, 157, 200, 240, 305};

struct SceneRun {
  std::filesystem::path dataDir;
  std::filesystem::path outDir;
  Look look = Look::Classic;

  // The picture of that name in the output folder.
  std::filesystem::path Png(const std::string& name) const { return outDir / (name + ".png"); }
};

struct Scene {
  std::string name;  // the PNG files start with it
  std::function<void(const SceneRun&)> play;
};

const std::vector<Scene>& Scenes();

// The enhanced look's own scenes: its feedback at the moments it is made for.
const std::vector<Scene>& FeedbackScenes();

}  // namespace zephyrion::screenshots
