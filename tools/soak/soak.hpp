// The soak: the real game in the headless host, played by the monkey for a long time,
// watched for anything that a game must never do: an error inside a tick, a coordinate
// that is not a number, sprites that pile up, a state outside its range, a slow tick.
// Games from F7 alternate between the two routes of the final battle, and the ship stock
// is topped up in most games so that they last.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/look.hpp"

namespace zephyrion::soak {

struct SoakOptions {
  std::filesystem::path dataDir;
  uint32_t seed = 1;
  int64_t ticks = 100'000;  // ticks that run (paused and unfocused slots not counted)
  int startKey = 0;         // 0: fire; 1..7: F1..F7
  double maxTickMs = 50;    // processor time of one frame slot
  int maxSprites = 3'000;
  Look look = Look::Classic;
};

struct SoakReport {
  int64_t ticks = 0;
  int64_t slots = 0;
  int games = 0;
  int restarts = 0;      // the program ended by Esc on the title and was started again
  int shieldRoutes = 0;  // final battles on the shield route
  int openRoutes = 0;    // final battles on the open route
  int clears = 0;
  int gameOvers = 0;
  int maxSprites = 0;
  double slowestTickMs = 0;
  double totalTickMs = 0;
  std::string failure;  // what went wrong first, with the tick; empty when nothing did
};

SoakReport RunSoak(const SoakOptions& options);

}  // namespace zephyrion::soak
