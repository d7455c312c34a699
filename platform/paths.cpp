#include "platform/paths.hpp"

#include <system_error>

namespace zephyrion {

std::filesystem::path ExecutableDir() {
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path();
  return exe.parent_path();
}

std::filesystem::path DefaultDataDir() {
  const auto dir = ExecutableDir();
  const auto beside = dir / "Data";
  std::error_code error;
  if (std::filesystem::is_directory(beside, error)) return beside;
  const auto installed = dir.parent_path() / "share" / "zephyrion" / "Data";
  if (std::filesystem::is_directory(installed, error)) return installed;
  return beside;
}

}  // namespace zephyrion
