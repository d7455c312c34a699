// Every game played in the window, kept for the player to watch again. The run is recorded
// from its start, as --record does; each game goes to a replay file of its own in the
// replays folder, from the run's start (the game depends on everything before it: the
// random generator, the counts of earlier games) to the tick after the game's end, written
// as it goes (after every second of play, so that a crash loses at most the last second).
// The file ends with the game's summary (record E) and a checksum. A game that is no
// practice is offered to the score table; the folder keeps the last 30 games and every
// game in the table. Anything that cannot be written is said once; the game goes on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/main_form.hpp"
#include "app/replay.hpp"
#include "app/replay_file.hpp"
#include "platform/replay_shelf.hpp"
#include "platform/score_table.hpp"

namespace zephyrion {

inline constexpr size_t kKeptGames = 30;

class KeptGames : public RunRecording {
 public:
  // The form's run from now on (its first tick still to come).
  KeptGames(TForm1& form, ReplayShelf shelf, Storage& scores, uint32_t seed);

  void PracticeChosen(const PracticeStart& start) override;
  void Ticked(int32_t lag, const InputStates& read, JoystickPosition joystick) override;
  void GameStarted(bool practice) override;
  void GameEnded(const GameSummary& game) override;

  // The file of the game being played; empty between games.
  const std::string& GameFile() const { return gameName_; }

 private:
  // The record into the run, and into the game's file while a game is on.
  void Keep(const ReplayEvent& event) override;
  void Flush() override;
  // Closes the game's file with its summary, and a checksum when the run stands between
  // two ticks.
  void FinishGame(bool checked);
  void KeepOnlyTheLast();
  // Stops keeping the game in play; said once in the run.
  void Failed(const std::exception& e);

  ReplayShelf shelf_;
  StoredScores scores_;
  uint32_t seed_;
  std::vector<uint8_t> run_;  // every record of the run so far
  std::vector<uint8_t> record_;
  std::optional<ReplayWriter> game_;
  std::string gameName_;
  std::optional<GameSummary> ended_;  // told inside its last tick, written after it
  int64_t firstTick_ = 0;
  bool failed_ = false;  // and said so
};

}  // namespace zephyrion
