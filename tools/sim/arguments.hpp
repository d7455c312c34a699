// The simulator's command line (zephyrion-sim --help).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/practice.hpp"
#include "app/replay_file.hpp"
#include "platform/language.hpp"
#include "platform/look.hpp"

namespace zephyrion {

struct SimArguments {
  std::string dataDir;
  std::optional<uint32_t> seed;
  int64_t ticks = 600;
  std::string input;
  std::string trace;
  int64_t traceEvery = 1;
  std::map<int64_t, std::string> screenshots;
  std::string replay;
  std::string record;
  int64_t checksumEvery = kReplayChecksumTicks;
  Look look = Look::Classic;
  std::optional<Language> language;
  std::optional<PracticeStart> practice;
};

// Returns false (after saying why) when the arguments are wrong; exits after --help.
bool ParseArguments(int argc, char** argv, SimArguments& args);

}  // namespace zephyrion
