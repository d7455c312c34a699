#include "app/kept_games.hpp"

#include <algorithm>
#include <ctime>
#include <iostream>

#include "app/replay.hpp"
#include "app/state_hash.hpp"
#include "platform/formats/utf8_text.hpp"

namespace zephyrion {
namespace {

// "2027-01-04_01-20-33" of now, and "2027-01-04 01:20" for the table.
std::string Now(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

KeptGames::KeptGames(TForm1& form, ReplayShelf shelf, Storage& scores, uint32_t seed)
    : RunRecording(form, kReplayChecksumTicks),
      shelf_(std::move(shelf)),
      scores_(&scores),
      seed_(seed) {
  Begin();
}

void KeptGames::Failed(const std::exception& e) {
  game_.reset();
  gameName_.clear();
  if (failed_) return;
  failed_ = true;
  std::cerr << "zephyrion: the games are not kept (" << Printable(e.what())
            << "); the game goes on\n";
}

void KeptGames::Keep(const ReplayEvent& event) {
  record_.clear();
  EncodeRecord(event, record_);
  run_.insert(run_.end(), record_.begin(), record_.end());
  if (!game_) return;
  try {
    game_->WriteRecords(record_);
  } catch (const std::exception& e) {
    Failed(e);
  }
}

void KeptGames::Flush() {
  if (!game_) return;
  try {
    game_->Flush();
  } catch (const std::exception& e) {
    Failed(e);
  }
}

void KeptGames::PracticeChosen(const PracticeStart& start) {
  // Chosen between two ticks: the game in play ends here, and its file is checked up to
  // the last of them.
  if (game_) KeepChecksum();
  RunRecording::PracticeChosen(start);
}

void KeptGames::Ticked(int32_t lag, const InputStates& read, JoystickPosition joystick) {
  RunRecording::Ticked(lag, read, joystick);
  if (ended_) FinishGame(true);
}

void KeptGames::GameStarted(bool practice) {
  // A game that ended between two ticks (a practice chosen over it) has its checksum.
  if (ended_) FinishGame(false);
  try {
    shelf_.Prepare();
    std::string name = Now("%Y-%m-%d_%H-%M-%S") + (practice ? "-practice" : "");
    // Two games begun in one second (the first quit at once) keep both.
    for (int again = 2; std::filesystem::exists(shelf_.PathOf(name + ".zreplay")); ++again)
      name = Now("%Y-%m-%d_%H-%M-%S") + (practice ? "-practice-" : "-") + std::to_string(again);
    gameName_ = name + ".zreplay";
    game_.emplace(shelf_.PathOf(gameName_), seed_, BuildName());
    game_->WriteRecords(run_);
    game_->Flush();
    firstTick_ = Ticks() + 1;  // the tick now running
  } catch (const std::exception& e) {
    Failed(e);
  }
}

void KeptGames::GameEnded(const GameSummary& game) {
  ended_ = game;
  ended_->firstTick = firstTick_;
}

void KeptGames::FinishGame(bool checked) {
  const GameSummary game = *ended_;
  ended_.reset();
  if (!game_) return;
  Keep({.kind = ReplayEvent::Kind::GameEnded, .game = game});
  // The file ends with a checksum after its summary, even where one covers the same ticks.
  if (checked) {
    Keep({.kind = ReplayEvent::Kind::Checksum, .tick = Ticks(), .hash = GameStateHash(form_)});
  }
  const std::string name = gameName_;
  try {
    game_->Close();
  } catch (const std::exception& e) {
    Failed(e);
    return;
  }
  game_.reset();
  gameName_.clear();
  if (!game.practice) {
    scores_.Offer({.score = game.score,
                   .date = Now("%Y-%m-%d %H:%M"),
                   .reached = ReachedName(game),
                   .shipsLost = game.shipsLost,
                   .replay = name});
  }
  KeepOnlyTheLast();
}

void KeptGames::KeepOnlyTheLast() {
  try {
    std::vector<std::string> inTable;
    for (const ScoreEntry& e : scores_.Read())
      inTable.push_back(e.replay);
    size_t kept = 0;
    for (const ShelvedReplay& replay : shelf_.List()) {
      if (std::find(inTable.begin(), inTable.end(), replay.name) != inTable.end()) continue;
      if (++kept > kKeptGames) shelf_.Remove(replay.name);
    }
  } catch (const std::exception& e) {
    Failed(e);
  }
}

}  // namespace zephyrion
