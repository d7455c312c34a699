// Replay files: the seed and everything the player did in a run, tick by tick, with a
// checksum of the game every 600 ticks. The byte layout is in docs/replay-format.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_summary.hpp"
#include "app/practice.hpp"
#include "platform/formats/file_io.hpp"
#include "platform/input_states.hpp"

namespace zephyrion {

class ReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ReplayEvent {
  enum class Kind : uint8_t {
    Click = 'C',
    Focus = 'F',
    Tick = 'T',
    Checksum = 'H',
    HighScore = 'S',
    Resume = 'R',
    GameEnded = 'E',
    Practice = 'P'
  };
  Kind kind = Kind::Tick;
  bool focused = false;  // Focus: the window gained (true) or lost the focus
  int32_t lag = 0;       // Tick: its LagCount
  InputStates states{};  // Tick: what the input component read
  JoystickPosition joystick{};
  int64_t tick = 0;       // Checksum: the number of ticks run before it
  uint64_t hash = 0;      // Checksum: GameStateHash after that tick
  int32_t highScore = 0;  // HighScore: the best score kept from earlier runs, before the first tick
  GameSummary game{};     // GameEnded: the game that ended, after its last tick
  PracticeStart practice{};  // Practice: what the player chose, before the next tick
};

// Appends the record as a replay file holds it.
void EncodeRecord(const ReplayEvent& event, std::vector<uint8_t>& out);

// A recording whose every record has been checked. The records stay as the file holds
// them (13 bytes a tick) and are decoded one at a time as they are played, so that a
// recording takes no more memory than its file.
struct Replay {
  uint32_t seed = 0;
  std::string build;             // the game that recorded it ("zephyrion 1.0.0")
  std::vector<uint8_t> records;  // the records, from the first after the header
  int64_t ticks = 0;             // how many of them are tick records
  // False for a file of format version 1, whose checksums were made by an older checksum
  // (of the sprites' class names): a playback passes over them.
  bool checksumsComparable = true;
};

// Ticks between two checksums.
constexpr int64_t kReplayChecksumTicks = 600;

// Throws ReplayError naming what is wrong and at which offset of the file. Besides each
// record on its own, a checksum record must count the ticks before it (at least one), and
// a high score record come before the first tick.
Replay ParseReplay(std::vector<uint8_t> bytes);
Replay ReadReplay(const std::filesystem::path& path);

// Steps through the records of a checked replay.
class ReplayRecords {
 public:
  explicit ReplayRecords(std::span<const uint8_t> records);
  bool AtEnd() const { return offset_ == records_.size(); }
  // The record at the cursor; only before the end.
  const ReplayEvent& Current() const { return current_; }
  // Where the current record starts, counted from the first record.
  size_t Offset() const { return offset_; }
  void Advance();

 private:
  std::span<const uint8_t> records_;
  size_t offset_ = 0;
  size_t next_ = 0;
  ReplayEvent current_;
};

// Writes a replay as the run goes, so that a run cut short leaves a playable file. Records
// are buffered until Flush.
class ReplayWriter {
 public:
  // Throws FileError when the file cannot be written.
  ReplayWriter(const std::filesystem::path& path, uint32_t seed, const std::string& build);
  // Throw FileError when a write fails.
  void Write(const ReplayEvent& event);
  // Records already encoded (EncodeRecord), one after another.
  void WriteRecords(std::span<const uint8_t> records);
  void Flush();
  void Close();

 private:
  OutputFile out_;
  std::vector<uint8_t> record_;
};

}  // namespace zephyrion
