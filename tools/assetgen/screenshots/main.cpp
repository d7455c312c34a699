// zephyrion-screenshots: plays the real game on the headless host into the situations its
// pictures must work in and keeps a frame of each, for docs/screenshots/.
//
//   zephyrion-screenshots --data DIR --out DIR [SCENE...]   all scenes, or the ones named
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "tools/assetgen/screenshots/scenes.hpp"

int main(int argc, char** argv) {
  namespace ss = zephyrion::screenshots;
  ss::SceneRun run;
  std::set<std::string> wanted;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--data" || arg == "--out") && i + 1 < argc) {
      (arg == "--data" ? run.dataDir : run.outDir) = argv[++i];
    } else if (arg.starts_with("--")) {
      std::cerr << "usage: zephyrion-screenshots --data DIR --out DIR [SCENE...]\n";
      return 2;
    } else {
      wanted.insert(arg);
    }
  }
  if (run.dataDir.empty() || run.outDir.empty()) {
    std::cerr << "usage: zephyrion-screenshots --data DIR --out DIR [SCENE...]\n";
    return 2;
  }
  try {
    std::filesystem::create_directories(run.outDir);
    for (const ss::Scene& scene : ss::Scenes()) {
      if (!wanted.empty() && !wanted.count(scene.name)) continue;
      std::cout << scene.name << std::endl;
      scene.play(run);
    }
  } catch (const std::exception& e) {
    std::cerr << "zephyrion-screenshots: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
