/*
 * Runs fuzz input through the readers of four formats and tests what they give back. Each target
 * parses first, turns the reader's own error type into false, and then puts its claims to Require,
 * which ends the process at the first that does not hold. The two list targets also write the
 * items out again and compare bytes. The replay target goes furthest: it plays the parsed
 * recording on a full simulation, so it needs the game's files.
 */
#include "tools/fuzz/fuzz_targets.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_form.hpp"
#include "app/replay.hpp"
#include "platform/formats/asset_files.hpp"
#include "platform/formats/asset_names.hpp"
#include "platform/paths.hpp"
#include "tools/sim/game_fields.hpp"
#include "tools/sim/input_script.hpp"
#include "tools/sim/simulation.hpp"

namespace zephyrion::fuzz {
namespace {

// A broken promise is as much a find as a crash: say which and stop.
void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
  std::abort();
}

template <class Record>
void RequireSameBytes(const std::vector<Record>& items, std::span<const uint8_t> bytes,
                      std::vector<uint8_t> (*serialize)(const std::vector<Record>&)) {
  const std::vector<uint8_t> written = serialize(items);
  // With both ends given, std::equal compares the lengths too, so a missing or extra byte at the
  // end fails like a changed one. Input bytes that the parser passed over without keeping would
  // also show up here.
  Require(std::equal(written.begin(), written.end(), bytes.begin(), bytes.end()),
          "a list that was read is written back to the same bytes");
}

// Lines that hold a command: something other than blanks before any '#'.
size_t CommandLines(std::string_view text) {
  size_t count = 0;
  size_t start = 0;
  // The <= lets the loop see the piece after the last newline, even an empty one. For "a\n#b", 4
  // characters long, the pieces start at 0 and 2, then start becomes 5 and the loop ends with a
  // count of 1.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Without a '#', find gives npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    // '\r' counts as a blank, so an empty line with a Windows line ending is no command.
    if (line.find_first_not_of(" \t\r") != std::string_view::npos) ++count;
    start = end + 1;
  }
  return count;
}

// The game's files: ZEPHYRION_DATA, else the Data folder beside the program.
std::filesystem::path DataDir() {
  const char* dir = std::getenv("ZEPHYRION_DATA");
  return dir ? std::filesystem::path(dir) : DefaultDataDir();
}

// Holds, joysticks and lags share this test. As first may not pass last, the upper limit on last
// bounds both.
bool ValidRange(const TickRange& range) {
  return range.first >= 1 && range.first <= range.last && range.last <= 1'000'000'000;
}

}  // namespace

bool ImageList(std::span<const uint8_t> bytes) {
  std::vector<ImageRecord> items;
  try {
    items = ParseImageList(bytes);
  } catch (const AssetFormatError&) {
    return false;
  }
  for (const ImageRecord& item : items) {
    Require(AssetNameProblem(item.name).empty(), "every name read is a valid name");
    Require(item.ItemWidth() > 0 && item.ItemHeight() > 0, "every item has a positive size");
    Require(item.PatternCount() >= 1, "every item holds at least one pattern");
  }
  RequireSameBytes(items, bytes, SerializeImageList);
  return true;
}

bool SoundList(std::span<const uint8_t> bytes) {
  std::vector<SoundRecord> items;
  try {
    items = ParseSoundList(bytes);
  } catch (const AssetFormatError&) {
    return false;
  }
  for (const SoundRecord& item : items) {
    Require(AssetNameProblem(item.name).empty(), "every name read is a valid name");
    Require(item.DurationMs() >= 0, "no sound plays for a negative time");
  }
  RequireSameBytes(items, bytes, SerializeSoundList);
  return true;
}

bool InputScript(std::span<const uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  zephyrion::InputScript script;
  try {
    // The parser gets CheckSettableField as its test for fields to set; the loop over the actions
    // below calls the same function again on what came through.
    script = ParseInputScript(text, CheckSettableField);
  } catch (const ScriptError& e) {
    const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
    Require(e.Line() >= 1 && e.Line() <= lines, "an error names a line of the script");
    return false;
  }
  // A command that the parser dropped or entered twice would change this sum.
  Require(script.holds.size() + script.joys.size() + script.lags.size() + script.actions.size() ==
              CommandLines(text),
          "every command line gives one entry");
  for (const auto& hold : script.holds) {
    Require(ValidRange(hold.ticks), "held ticks lie from 1 to 10^9, first to last");
    // A step may pass the range's end: the last tick held is the last one on the step.
    const TickRange& ticks = hold.ticks;
    // Integer division drops the part step: for ticks 1 to 10 with step 4, 9 / 4 gives 2 whole
    // steps, so the last held tick is 1 + 2 * 4 = 9.
    const int64_t lastHeld = ticks.first + (ticks.last - ticks.first) / ticks.step * ticks.step;
    // One shared bit is enough to pass, and other holds may add bits of their own on this tick. A
    // hold without any state would fail here.
    Require(script.HeldAt(lastHeld).Bits() & hold.states.Bits(),
            "the states of a hold are held on its last tick");
  }
  for (const auto& joy : script.joys) {
    Require(ValidRange(joy.ticks), "joystick ticks lie from 1 to 10^9, first to last");
    Require(std::abs(joy.position.x) <= 100 && std::abs(joy.position.y) <= 100,
            "a joystick position lies within -100..100");
  }
  for (const auto& lag : script.lags) {
    Require(ValidRange(lag.ticks), "lag ticks lie from 1 to 10^9, first to last");
    Require(lag.ms >= 1 && lag.ms <= 60'000, "a lag lies within 1..60000 ms");
    // Asks only whether a lag applies, not which one, so ranges that overlap do not matter.
    Require(script.LagAt(lag.ticks.first).has_value(), "a lag applies on its first tick");
  }
  for (const ScriptAction& action : script.actions) {
    Require(action.tick >= 1 && action.tick <= 1'000'000'000, "an action's tick is a tick");
    Require(!script.ActionsBefore(action.tick).empty(), "an action is due on its tick");
    // Field and value are tested for Set actions only; the tick checks above apply to every kind.
    if (action.kind == ScriptAction::Kind::Set) {
      Require(std::isfinite(action.value), "a value to set is a finite number");
      Require(CheckSettableField(action.field, action.value).empty(), "a field to set was checked");
    }
  }
  return true;
}

bool Replay(std::span<const uint8_t> bytes) {
  zephyrion::Replay replay;
  try {
    replay = ParseReplay({bytes.begin(), bytes.end()});
  } catch (const ReplayError& e) {
    // The prefix is part of the reader's contract: rewording its messages makes this check abort
    // on any rejected input.
    Require(std::string_view(e.what()).starts_with("replay, offset "),
            "a rejected replay names the offset of what is wrong");
    return false;
  }
  // Copied now because the replay is moved into the playback below, while the last check still
  // needs the recorded length.
  const int64_t ticks = replay.ticks;
  // None of the checks below looks at events or pixels, so both are switched off.
  Simulation sim({.dataDir = DataDir(), .recordEvents = false, .drawPixels = false});
  // Tested before playback so that a missing data folder is not taken for a fault in the input.
  Require(!sim.Form().LoadFailed, "the game's files load (set ZEPHYRION_DATA)");
  ReplayPlayback playback(sim.Form(), std::move(replay));
  sim.PlayBack(playback);
  Require(playback.Finished(), "a playback runs until it is finished");
  Require(sim.Slots() == playback.TicksPlayed(), "every frame slot of a playback plays a tick");
  // A short playback passes only with a reason: of 600 recorded ticks, 450 played are accepted if
  // Problem() has text and abort the run if it is empty.
  Require(!playback.Problem().empty() || playback.TicksPlayed() == ticks,
          "a playback plays every tick of its recording unless it says why not");
  // The result speaks for the parser alone, so a playback that stopped early with a stated problem
  // still counts as accepted input.
  return true;
}

}  // namespace zephyrion::fuzz
