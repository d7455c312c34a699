// What a game came to, as the kept replays and the score table tell it.
#pragma once

#include <cstdint>
#include <string>

namespace zephyrion {

struct GameSummary {
  enum class Route : uint8_t { None, Open, Shield };       // of the final battle
  enum class Ending : uint8_t { Over, Cleared, Perfect };  // lost or left; won; won perfectly
  int64_t firstTick = 0;  // the run's tick in which the game began, counted from 1
  int32_t score = 0;
  uint8_t stage = 1;  // the furthest stage reached, 1..7, or 8: the final battle
  Route route = Route::None;
  Ending ending = Ending::Over;
  uint8_t shipsLost = 0;
  bool practice = false;
  friend bool operator==(const GameSummary&, const GameSummary&) = default;
};

inline constexpr uint8_t kFinalBattleStage = 8;

// "stage3", "final-open", "clear-shield", "clear-open-perfect": how far it went, in the
// score table's words.
std::string ReachedName(const GameSummary& game);

}  // namespace zephyrion
