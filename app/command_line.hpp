// The game's command line: `zephyrion [1] [--scale N|auto] [--data DIR] [--seed N]
// [--record FILE | --replay FILE [--speed X] [--from TICK|stageN]] [--no-save] [--mute]
// [--classic] [--lang ja|en] [--help] [--version]`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/practice.hpp"
#include "platform/language.hpp"

namespace zephyrion {

// The first argument read as a whole integer: decimal, or hexadecimal behind a leading
// dollar sign, with an optional sign; 0 when it is missing or not a number.
int32_t ParseFirstArgument(const std::string& text);

struct CommandLine {
  bool fullScreen = false;   // the first argument is 1
  std::optional<int> scale;  // 0: as many times as fit the display; none: as the settings say
  std::string dataDir;       // empty: the Data folder beside the executable
  std::optional<uint32_t> seed;
  std::string record;  // write a replay of the run here
  std::string replay;  // play this replay back
  double speed = 1;    // at this speed: 0.25, 0.5, 1, 2, 4 or 8
  // From this tick of the recording, or (fromStage 1..8) the start of that stage.
  std::optional<int64_t> fromTick;
  std::optional<int> fromStage;
  std::optional<PracticeStart> practice;  // begin with this practice game
  bool noSave = false;                    // neither read nor write the stored high score
  bool mute = false;                      // start with the sound off
  bool classic = false;              // the game's own picture and sounds, without the enhanced look
  std::optional<Language> language;  // none: as the settings say
  bool help = false;
  bool version = false;
  std::string error;  // what was wrong with the options; empty when they were fine
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
// "0.25", "0.5", "1", "2", "4", "8".
std::optional<double> ParseSpeed(std::string_view text);

// The text of --help.
std::string Usage();

}  // namespace zephyrion
