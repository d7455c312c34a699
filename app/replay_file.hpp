// Replay files: the seed and everything the player did in a run, tick by tick, with a
// checksum of the game every 600 ticks. The byte layout is in docs/replay-format.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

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
    HighScore = 'S'
  };
  Kind kind = Kind::Tick;
  bool focused = false;  // Focus: the window gained (true) or lost the focus
  int32_t lag = 0;       // Tick: its LagCount
  InputStates states{};  // Tick: what the input component read
  JoystickPosition joystick{};
  int64_t tick = 0;       // Checksum: the number of ticks run before it
  uint64_t hash = 0;      // Checksum: GameStateHash after that tick
  int32_t highScore = 0;  // HighScore: the best score kept from earlier runs, before the first tick
};

struct Replay {
  uint32_t seed = 0;
  std::string build;  // the game that recorded it ("zephyrion 1.0.0")
  std::vector<ReplayEvent> events;
};

// Ticks between two checksums.
constexpr int64_t kReplayChecksumTicks = 600;

// Throws ReplayError naming what is wrong and where.
Replay ParseReplay(std::span<const uint8_t> bytes);
Replay ReadReplay(const std::filesystem::path& path);

// Writes a replay as the run goes, so that a run cut short leaves a playable file.
class ReplayWriter {
 public:
  // Throws ReplayError when the file cannot be written.
  ReplayWriter(const std::filesystem::path& path, uint32_t seed, const std::string& build);
  void Write(const ReplayEvent& event);

 private:
  std::ofstream out_;
};

}  // namespace zephyrion
