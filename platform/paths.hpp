#pragma once

#include <filesystem>

namespace zephyrion {

// The folder the running executable lies in.
std::filesystem::path ExecutableDir();

// The game's Data folder: beside the executable, or where an installation put it (the
// build's ZEPHYRION_DATADIR, found from the executable's folder).
std::filesystem::path DefaultDataDir();

// The installed Data folder of a game in exeDir: installedDir holds it, relative to
// exeDir or absolute.
std::filesystem::path InstalledDataDir(const std::filesystem::path& exeDir,
                                       const std::filesystem::path& installedDir);

}  // namespace zephyrion
