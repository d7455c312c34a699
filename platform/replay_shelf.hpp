// The replays the game keeps for the player: files of their own in a folder of their own
// ($XDG_DATA_HOME/zephyrion/replays). Only names the game gives its files are used: a name
// read from elsewhere (the score table) never reaches outside the folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zephyrion {

struct ShelvedReplay {
  std::string name;
  uint64_t bytes = 0;
};

class ReplayShelf {
 public:
  explicit ReplayShelf(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // "2027-01-04_01-20-33.zreplay": letters, digits, '-', '_' and '.', ending ".zreplay".
  static bool IsReplayName(std::string_view name);

  // The replays kept, newest first (their names begin with their date); nothing when the
  // folder is missing. Throws std::runtime_error when it cannot be read.
  std::vector<ShelvedReplay> List() const;
  // Where the replay of that name is (or goes); throws std::invalid_argument for a name
  // that is no replay's.
  std::filesystem::path PathOf(std::string_view name) const;
  // Makes the folder (0700) when missing; throws std::runtime_error when it cannot.
  void Prepare() const;
  // Removes the replay; throws std::runtime_error when it cannot.
  void Remove(std::string_view name) const;

 private:
  std::filesystem::path folder_;
};

}  // namespace zephyrion
