/*
 * Keeps replay files in one folder and lets only names that pass IsReplayName through: List skips
 * the others, and PathOf, which Remove goes through, throws on them. Prepare makes the folder,
 * while List takes a missing one as empty.
 */
#include "platform/replay_shelf.hpp"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace zephyrion {
namespace {

constexpr std::string_view kEnding = ".zreplay";

}  // namespace

bool ReplayShelf::IsReplayName(std::string_view name) {
  if (name.size() <= kEnding.size() || !name.ends_with(kEnding) || name.front() == '.') {
    return false;
  }
  // No '/' passes, so a name is a single path component and "a/b.zreplay" is refused.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_' || c == '.';
  });
}

std::vector<ShelvedReplay> ReplayShelf::List() const {
  std::vector<ShelvedReplay> replays;
  std::error_code error;
  if (!std::filesystem::exists(folder_, error)) return replays;
  std::filesystem::directory_iterator entries(folder_, error);
  if (error) throw std::runtime_error("cannot read " + folder_.string() + ": " + error.message());
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    if (!IsReplayName(name) || !entry.is_regular_file(error)) continue;
    const uintmax_t bytes = entry.file_size(error);
    if (error) continue;  // gone since it was listed
    replays.push_back({name, bytes});
  }
  // A directory lists its entries in no set order; descending names put "2027-01-04…" before
  // "2027-01-03…".
  std::sort(replays.begin(), replays.end(),
            [](const ShelvedReplay& a, const ShelvedReplay& b) { return a.name > b.name; });
  return replays;
}

std::filesystem::path ReplayShelf::PathOf(std::string_view name) const {
  if (!IsReplayName(name)) throw std::invalid_argument("'" + std::string(name) + "' is no replay");
  return folder_ / std::string(name);
}

void ReplayShelf::Prepare() const {
  std::error_code error;
  // A folder that already exists keeps its permissions; only one made here is narrowed to its
  // owner.
  if (std::filesystem::is_directory(folder_, error)) return;
  std::filesystem::create_directories(folder_, error);
  if (error) throw std::runtime_error("cannot create " + folder_.string() + ": " + error.message());
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, error);
}

void ReplayShelf::Remove(std::string_view name) const {
  std::error_code error;
  // A file already gone sets no error, so removing it counts as done; a name that is no replay's
  // throws from PathOf first.
  std::filesystem::remove(PathOf(name), error);
  if (error)
    throw std::runtime_error("cannot remove " + std::string(name) + ": " + error.message());
}

}  // namespace zephyrion
