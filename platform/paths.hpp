#pragma once

#include <filesystem>

namespace zephyrion {

// The folder the running executable lies in.
std::filesystem::path ExecutableDir();

// The game's Data folder: beside the executable, or where an installation put it
// (../share/zephyrion/Data from the executable).
std::filesystem::path DefaultDataDir();

}  // namespace zephyrion
