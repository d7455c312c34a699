// The ten best games played on this account: one line each, best first, with the date, how
// far the game went, the ships it lost and the replay that holds it. The title's high score
// stays the one number it shows; the table is written under the same lock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zephyrion {

class Storage;

struct ScoreEntry {
  int32_t score = 0;
  std::string date;     // "2027-01-04 01:20"
  std::string reached;  // "stage3", "final-open", "clear-shield", … (ReachedName)
  int32_t shipsLost = 0;
  std::string replay;  // the game's file in the replays folder
  friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

inline constexpr size_t kScoreTableSize = 10;

// The file: "score<TAB>date<TAB>reached<TAB>ships lost<TAB>replay" a line. A line that is
// not one of those is left out with its problem.
struct ParsedScores {
  std::vector<ScoreEntry> entries;
  std::vector<std::string> problems;
};
ParsedScores ParseScores(std::string_view text);
std::string FormatScores(const std::vector<ScoreEntry>& entries);

// The table with the entry in its place, best first (an equal score after the older ones),
// cut to kScoreTableSize; `entered` tells whether the entry stayed in it.
std::vector<ScoreEntry> WithEntry(std::vector<ScoreEntry> table, const ScoreEntry& entry,
                                  bool& entered);

class StoredScores {
 public:
  // Without a storage nothing is read or written.
  explicit StoredScores(Storage* storage) : storage_(storage) {}

  std::vector<ScoreEntry> Read();
  // Puts the game into the stored table when it is among the ten best (read again under the
  // scores' lock first); returns whether it entered. A failure is said once.
  bool Offer(const ScoreEntry& entry);

 private:
  Storage* storage_;
  bool failed_ = false;
};

}  // namespace zephyrion
