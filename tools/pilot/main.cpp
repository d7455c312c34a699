// zephyrion-pilot: plays the game from an opening input script to a goal and writes the
// whole run as an input script, which `zephyrion-sim --record` turns into a replay. It
// finds the games of tests/golden.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/cli.hpp"
#include "app/main_form.hpp"
#include "platform/paths.hpp"
#include "tools/pilot/pilot.hpp"
#include "tools/sim/game_fields.hpp"
#include "tools/sim/input_script.hpp"
#include "tools/sim/simulation.hpp"

namespace zephyrion {
namespace {

// Joins the names with commas in enumerator order. No states give an empty text, which WriteHolds
// avoids by skipping empty runs.
std::string StatesText(const InputStates& states) {
  std::string text;
  for (int i = 0; i < kInputStateCount; ++i) {
    const auto state = static_cast<InputState>(i);
    if (!states.Has(state)) continue;
    if (!text.empty()) text += ',';
    text += InputStateName(state);
  }
  return text;
}

// Range(10, 10, 2) gives "10", Range(10, 14) gives "10-14" and Range(10, 14, 2) gives "10-14/2".
std::string Range(int64_t first, int64_t last, int64_t step = 1) {
  std::string text = std::to_string(first);
  if (last > first) text += '-' + std::to_string(last);
  if (last > first && step > 1) text += '/' + std::to_string(step);
  return text;
}

// The played ticks as hold lines: first the taps of fire, a line for each run of
// every-other ticks, then a line for each run of the same other states.
void WriteHolds(std::ostream& out, int64_t firstTick, const std::vector<InputStates>& played) {
  const auto size = static_cast<int64_t>(played.size());
  // The bounds test lets the search below look one and two ticks past the end.
  auto fires = [&](int64_t i) { return i < size && played[i].Has(Button(1)); };
  for (int64_t i = 0; i < size; ++i) {
    if (!fires(i)) continue;
    int64_t last = i;
    // The run grows only over a tick without fire, since the "/2" line would otherwise lose that
    // shot. With firstTick 100 and fire at indices 0, 2, 4 and 5, the lines are "100-104/2" and
    // "105".
    while (fires(last + 2) && !fires(last + 1))
      last += 2;
    out << "hold " << Range(firstTick + i, firstTick + last, 2) << " Button1\n";
    i = last;
  }
  // Fire is already written above. Left in, its tapping would break a steady steering run into
  // single ticks.
  auto others = [&](int64_t i) {
    InputStates s = played[i];
    s.Set(Button(1), false);
    return s;
  };
  for (int64_t i = 0; i < size; ++i) {
    const InputStates held = others(i);
    int64_t last = i;
    while (last + 1 < size && others(last + 1) == held)
      ++last;
    if (!held.Empty())
      out << "hold " << Range(firstTick + i, firstTick + last) << ' ' << StatesText(held) << '\n';
    i = last;
  }
}

// The last tick the script says anything about.
int64_t LastTickOf(const InputScript& script) {
  // Stays 0 for a script without entries, which is below the default --from of 1, so an empty
  // opening is accepted.
  int64_t last = 0;
  for (const auto& h : script.holds)
    last = std::max(last, h.ticks.last);
  for (const auto& j : script.joys)
    last = std::max(last, j.ticks.last);
  for (const auto& l : script.lags)
    last = std::max(last, l.ticks.last);
  for (const auto& a : script.actions)
    last = std::max(last, a.tick);
  return last;
}

// Plays the opening up to --from, lets the pilot fly on, then writes both parts as one script.
// Returns 0 when the goal was reached, 1 when it was missed or the game did not load, and 2 for a
// bad goal or opening; CLI11 supplies its own codes for option errors.
int Main(int argc, char** argv) {
  std::string dataDir;
  uint32_t seed = 1;
  std::string openingFile;
  int64_t from = 1;
  std::string goal;
  std::string out;
  PilotOptions options;
  // With PilotOptions' own default of 0, Fly would stop before its first tick.
  options.lastTick = 30000;
  CLI::App app{"", "zephyrion-pilot"};
  UseHelpFormat(
      app, "Usage: zephyrion-pilot --opening FILE --until FIELD=VALUE --out FILE [options]", 22);
  app.description(
      "Plays the game from an opening input script until a game-state value is reached,\n"
      "looking ahead in copies of the game, and writes the whole run as an input script.");
  app.set_help_flag("-h,--help", "show this text");
  app.add_option("--data", dataDir,
                 "the game's files (default: the Data folder beside\nthe program)")
      ->type_name("DIR");
  AddWholeNumber<uint32_t>(app, "--seed", seed, "the random seed (default 1)");
  app.add_option("--opening", openingFile, "the input script up to --from")
      ->required()
      ->type_name("FILE");
  AddWholeNumber<int64_t>(app, "--from", from, "the first tick the pilot plays (default 1)", 1);
  app.add_option("--until", goal, "the goal: a field of the simulator's trace reaches\nVALUE")
      ->required()
      ->type_name("FIELD=VALUE");
  AddWholeNumber<int64_t>(app, "--tail", options.tail, "ticks played on after the goal", 0);
  AddWholeNumber<int64_t>(app, "--last", options.lastTick,
                          "gives up after this tick (default 30000)", 1);
  AddWholeNumber<int64_t>(app, "--quiet-until", options.quietUntil, "no fire up to this tick", 0);
  AddWholeNumber<int>(app, "--lose", options.lose,
                      "loses ships on purpose until N are lost (while two\nare in stock)", 0);
  app.add_option("--aim", options.aim, "classes aimed at before all others")->type_name("CLASS");
  app.add_option("--avoid", options.avoid, "classes never aimed at")->type_name("CLASS");
  app.add_option("--row", options.row, "the ship's preferred top (default 380)")->type_name("Y");
  app.add_option("--ceiling", options.ceiling, "the ship never steers up above this top")
      ->type_name("Y");
  AddWholeNumber<int>(app, "--step", options.step, "ticks between two decisions (default 6)", 1);
  AddWholeNumber<int>(app, "--lookahead", options.lookahead,
                      "ticks looked ahead beyond a decision (default 36)", 0);
  AddWholeNumber<int>(app, "--jobs", options.jobs, "trials run at once (default 6)", 1);
  app.add_option("--out", out, "the input script written")->required()->type_name("FILE");
  // The macro returns from Main on a parse error and after --help, so the code below runs only
  // with the required options present.
  CLI11_PARSE(app, argc, argv);

  const size_t equals = goal.find('=');
  if (equals == std::string::npos) {
    std::cerr << "zephyrion-pilot: --until takes FIELD=VALUE\n";
    return 2;
  }
  // std::stod throws when no number follows the '='; main reports that and returns 1.
  options.goal = {goal.substr(0, equals), std::stod(goal.substr(equals + 1))};
  std::ifstream in(openingFile, std::ios::binary);
  if (!in) {
    std::cerr << "zephyrion-pilot: cannot read " << openingFile << '\n';
    return 2;
  }
  // Kept as text as well as parsed: the script drives the game, while the text is copied unchanged
  // into the output.
  const std::string opening((std::istreambuf_iterator<char>(in)), {});
  const InputScript script = ParseInputScript(opening, CheckSettableField);
  // The pilot's holds start at --from, so an opening that ends at tick 120 needs --from 121 or
  // later.
  if (LastTickOf(script) >= from) {
    std::cerr << "zephyrion-pilot: the opening goes on to tick " << LastTickOf(script)
              << ", past --from\n";
    return 2;
  }

  Simulation sim({.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir),
                  .seed = seed});
  if (sim.Form().LoadFailed) return 1;
  // Slots() + 1 is the next tick to play. With --from 121 the loop ends after tick 120, so the
  // pilot's first input belongs to tick 121, the number WriteHolds gives it. Should the game close
  // early, Fly plays nothing and the goal counts as missed.
  while (sim.Slots() + 1 < from && !sim.Closed())
    sim.StepScript(script);
  Pilot pilot(sim, options);
  const bool reached = pilot.Fly();

  // Opened only after the flight, and written even when the goal was missed.
  std::ofstream script_out(out, std::ios::binary);
  script_out << opening;
  // Without this, the comment line below would be joined to an opening whose last line has no
  // newline.
  if (!opening.empty() && opening.back() != '\n') script_out << '\n';
  script_out << "# zephyrion-pilot";
  // Notes the options behind the run: "--from 121 --jobs 4 --lose 1" leaves "--from 121 --lose 1".
  // The number of jobs is dropped because trial results come back in trial order, however many run
  // at once.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" || arg == "--opening" || arg == "--out" || arg == "--jobs") {
      ++i;  // where the files are is not part of the run
      continue;
    }
    script_out << ' ' << arg;
  }
  script_out << '\n';
  WriteHolds(script_out, from, pilot.Played());
  std::cout << "ticks=" << sim.Slots() << " goal=" << (reached ? "reached" : "missed") << '\n';
  return reached ? 0 : 1;
}

}  // namespace
}  // namespace zephyrion

// Exceptions from parsing, playing or forking trials end here as one line on stderr and exit code
// 1.
int main(int argc, char** argv) {
  try {
    return zephyrion::Main(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "zephyrion-pilot: " << e.what() << '\n';
    return 1;
  }
}
