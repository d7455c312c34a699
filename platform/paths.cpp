/*
 * Finds the Data folder from where the running binary lies: DefaultDataDir takes ExecutableDir's
 * folder, tries Data there first, then the place InstalledDataDir works out.
 */
#include "platform/paths.hpp"

#include <system_error>

// ZEPHYRION_DATA_FROM_BIN (from cmake/Install.cmake): where `cmake --install` puts the
// folder holding Data, from the binary's folder.

namespace zephyrion {

std::filesystem::path ExecutableDir() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path();
  return exe.parent_path();
}

std::filesystem::path InstalledDataDir(const std::filesystem::path& exeDir,
                                       const std::filesystem::path& installedDir) {
  // An absolute installedDir replaces exeDir in the join; "../share/game" from "/usr/bin" gives
  // "/usr/share/game/Data".
  return (exeDir / installedDir / "Data").lexically_normal();
}

std::filesystem::path DefaultDataDir() {
  const auto dir = ExecutableDir();
  const auto beside = dir / "Data";
  std::error_code error;
  if (std::filesystem::is_directory(beside, error)) return beside;
  const auto installed = InstalledDataDir(dir, ZEPHYRION_DATA_FROM_BIN);
  if (std::filesystem::is_directory(installed, error)) return installed;
  // With neither folder there, the caller still gets a path, one that is no directory.
  return beside;
}

}  // namespace zephyrion
