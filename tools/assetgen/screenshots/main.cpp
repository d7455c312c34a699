// zephyrion-screenshots: plays the real game on the headless host into the situations its
// pictures must work in and keeps a frame of each, for docs/screenshots/.
//
//   zephyrion-screenshots --data DIR --out DIR [--look classic|enhanced] [SCENE...]
//       all scenes, or the ones named; the enhanced look adds its feedback scenes
//   zephyrion-screenshots --sheet FILE --out DIR
//       the two looks on one picture, from DIR (classic) and DIR/enhanced
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "tools/assetgen/screenshots/looks_sheet.hpp"
#include "tools/assetgen/screenshots/scenes.hpp"

namespace {

constexpr const char* kUsage =
    "usage: zephyrion-screenshots --data DIR --out DIR [--look classic|enhanced] [SCENE...]\n"
    "       zephyrion-screenshots --sheet FILE --out DIR\n";

}  // namespace

int main(int argc, char** argv) {
  namespace ss = zephyrion::screenshots;
  ss::SceneRun run;
  std::filesystem::path sheet;
  std::set<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool valued = arg == "--data" || arg == "--out" || arg == "--look" || arg == "--sheet";
    if (valued && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--data") run.dataDir = value;
      if (arg == "--out") run.outDir = value;
      if (arg == "--sheet") sheet = value;
      if (arg == "--look") {
        const std::optional<zephyrion::Look> look = zephyrion::ParseLook(value);
        if (!look) {
          std::cerr << kUsage;
          return 2;
        }
        run.look = *look;
      }
    } else if (arg.starts_with("--")) {
      std::cerr << kUsage;
      return 2;
    } else {
      wanted.insert(arg);
    }
  }
  if (run.outDir.empty() || (sheet.empty() && run.dataDir.empty())) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    if (!sheet.empty()) {
      ss::WriteLooksSheet(run.outDir, run.outDir / "enhanced", sheet);
      return 0;
    }
    std::filesystem::create_directories(run.outDir);
    auto play = [&](const std::vector<ss::Scene>& scenes) {
      for (const ss::Scene& scene : scenes) {
        if (!wanted.empty() && !wanted.count(scene.name)) continue;
        std::cout << scene.name << std::endl;
        scene.play(run);
      }
    };
    play(ss::Scenes());
    if (run.look == zephyrion::Look::Enhanced) play(ss::FeedbackScenes());
  } catch (const std::exception& e) {
    std::cerr << "zephyrion-screenshots: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
