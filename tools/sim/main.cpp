// zephyrion-sim: runs the real game on the headless host from an input script, or plays
// a replay back (zephyrion-sim --help).
#include <algorithm>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli.hpp"
#include "app/main_form.hpp"
#include "app/replay.hpp"
#include "platform/paths.hpp"
#include "platform/surface.hpp"
#include "tools/sim/game_fields.hpp"
#include "tools/sim/input_script.hpp"
#include "tools/sim/simulation.hpp"
#include "tools/sim/trace.hpp"

namespace zephyrion {
namespace {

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
};

// Returns false (after saying why) when the arguments are wrong; exits after --help.
bool ParseArguments(int argc, char** argv, SimArguments& args) {
  CLI::App app{"", "zephyrion-sim"};
  UseHelpFormat(app,
                "Usage: zephyrion-sim [options]\n"
                "       zephyrion-sim [--data DIR] [--look classic|enhanced] --replay FILE",
                22);
  app.description(
      "Runs the real game without a window or sound device, tick by tick on a simulated\n"
      "60 Hz display, from an input script (see the README), and prints\n"
      "ticks=... score=... stage=... playing=... sprites=... at the end.");
  app.set_help_flag("-h,--help", "show this text");
  app.add_option("--data", args.dataDir,
                 "the game's files (default: the Data folder beside\nthe program)")
      ->type_name("DIR");
  AddWholeNumber<uint32_t>(app, "--seed", args.seed,
                           "start the random generator at N (default: the\nclock)");
  AddWholeNumber<int64_t>(app, "--ticks", args.ticks, "run N frame slots (default 600)", 0);
  app.add_option("--input", args.input, "the input script; - reads it from the standard\ninput")
      ->type_name("FILE|-");
  app.add_option("--trace", args.trace, "write the game as JSON lines to FILE")->type_name("FILE");
  AddWholeNumber<int64_t>(app, "--trace-every", args.traceEvery,
                          "trace every Kth tick and the last (default 1)", 1)
      ->type_name("K");
  app.add_option_function<std::vector<std::string>>(
         "--screenshot",
         [&args](const std::vector<std::string>& shots) {
           for (const std::string& shot : shots) {
             const size_t colon = shot.find(':');
             const auto tick = ParseWholeNumber<int64_t>(shot.substr(0, colon));
             if (colon == std::string::npos || !tick || *tick < 1 || colon + 1 == shot.size()) {
               throw CLI::ValidationError("--screenshot", "'" + shot + "' is no TICK:FILE.png");
             }
             args.screenshots[*tick] = shot.substr(colon + 1);
           }
         },
         "save the picture of that tick as a PNG file (may be\ngiven more than once)")
      ->type_name("TICK:FILE");
  app.add_option("--record", args.record, "write the run as a replay to FILE")->type_name("FILE");
  AddWholeNumber<int64_t>(app, "--checksum-every", args.checksumEvery,
                          "with --record: a checksum of the game every Kth\ntick (default 600)", 1)
      ->type_name("K");
  app.add_option("--replay", args.replay,
                 "play the replay in FILE back and check it against\nits checksums")
      ->type_name("FILE");
  AddLookOption(app, args.look,
                "classic (the default): the game's own picture; enhanced:\n"
                "with the enhanced look's sky and effects (the game\n"
                "plays the same in both)");
  app.footer(
      "Exit status: 0; 1 when the game's files cannot be loaded; 2 for wrong arguments\n"
      "or a malformed script; 3 when a replay differs from its recording.");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    std::exit(0);
  } catch (const CLI::ParseError& e) {
    std::cerr << "zephyrion-sim: " << e.what() << "\n\n" << app.help();
    return false;
  }
  return true;
}

std::filesystem::path DataDir(const SimArguments& args) {
  return args.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(args.dataDir);
}

bool ReadScript(const std::string& file, std::string& text) {
  if (file.empty()) return true;
  if (file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
    return true;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

// Plays a recording back and checks it against its checksums: 0 when it matches to the
// end, 3 when it differs from its recording or the game cannot take all of its ticks.
int PlayBack(const SimArguments& args) {
  Replay replay = ReadReplay(args.replay);
  const uint32_t seed = replay.seed;
  Simulation sim({.dataDir = DataDir(args),
                  .seed = seed,
                  .look = args.look,
                  .recordEvents = false,
                  .drawPixels = false});
  if (sim.Form().LoadFailed) return 1;
  ReplayPlayback playback(sim.Form(), std::move(replay));
  sim.PlayBack(playback);
  if (!playback.Problem().empty()) {
    std::cerr << "zephyrion-sim: " << playback.Problem() << '\n';
    return 3;
  }
  const GameState& s = sim.Form().State;
  std::cout << "replayed=" << playback.TicksPlayed() << " score=" << s.Score
            << " stage=" << int{s.Stage} << " playing=" << (s.Playing ? "true" : "false") << '\n';
  return 0;
}

int Main(int argc, char** argv) {
  SimArguments args;
  if (!ParseArguments(argc, argv, args)) return 2;
  if (!args.replay.empty()) return PlayBack(args);
  std::string scriptText;
  if (!ReadScript(args.input, scriptText)) {
    std::cerr << "zephyrion-sim: cannot read " << args.input << '\n';
    return 2;
  }
  InputScript script;
  try {
    script = ParseInputScript(scriptText, CheckSettableField);
  } catch (const ScriptError& e) {
    std::cerr << "zephyrion-sim: " << (args.input == "-" ? "stdin" : args.input) << ": " << e.what()
              << '\n';
    return 2;
  }
  if (!args.record.empty() &&
      std::any_of(script.actions.begin(), script.actions.end(),
                  [](const ScriptAction& a) { return a.kind == ScriptAction::Kind::Set; })) {
    std::cerr << "zephyrion-sim: a recording holds only what reaches the game from outside; "
                 "'set' cannot be recorded\n";
    return 2;
  }
  std::ofstream trace;
  if (!args.trace.empty()) {
    trace.open(args.trace, std::ios::binary);
    if (!trace) {
      std::cerr << "zephyrion-sim: cannot write " << args.trace << '\n';
      return 2;
    }
  }

  const uint32_t seed = args.seed.value_or(static_cast<uint32_t>(std::time(nullptr)));
  Simulation sim({.dataDir = DataDir(args),
                  .seed = seed,
                  .look = args.look,
                  .recordEvents = trace.is_open(),
                  .drawPixels = !args.screenshots.empty()});
  TForm1& form = sim.Form();
  // The events of untraced ticks wait in the host for the next traced one.
  auto writeTrace = [&](int64_t tick, int32_t lag, bool ran, bool force) {
    if (!trace.is_open() || (tick % args.traceEvery != 0 && !force)) return;
    nlohmann::ordered_json line = {{"tick", tick},
                                   {"lag", lag},
                                   {"ran", ran},
                                   {"state", GameStateJson(form)},
                                   {"form", FormJson(form)},
                                   {"sprites", SpritesJson(form.DXSpriteEngine)},
                                   {"events", EventsJson(sim.Host().TakeEvents())}};
    trace << line.dump() << '\n';
  };

  if (form.LoadFailed) {
    writeTrace(0, 0, false, true);
    std::cerr << "zephyrion-sim: the game's files could not be loaded\n";
    return 1;
  }
  std::unique_ptr<ReplayRecorder> recorder;
  if (!args.record.empty()) {
    recorder = std::make_unique<ReplayRecorder>(form, args.record, seed, args.checksumEvery);
    recorder->FocusChanged(true);  // the window was given the focus before the recorder came
  }
  for (int64_t tick = 1; tick <= args.ticks && !sim.Closed(); ++tick) {
    const int32_t lag = script.LagAt(tick).value_or(Simulation::DefaultLag(tick));
    const bool ran = sim.StepScript(script);
    if (auto shot = args.screenshots.find(tick); shot != args.screenshots.end()) {
      form.DXDraw.BackSurface().SavePng(shot->second);
    }
    writeTrace(tick, lag, ran, tick == args.ticks || sim.Closed());
  }
  if (recorder) recorder->Finish();
  const GameState& s = form.State;
  std::cout << "ticks=" << sim.Slots() << " score=" << s.Score << " stage=" << int{s.Stage}
            << " playing=" << (s.Playing ? "true" : "false")
            << " sprites=" << form.DXSpriteEngine.SpriteCount() << '\n';
  return 0;
}

}  // namespace
}  // namespace zephyrion

int main(int argc, char** argv) {
  try {
    return zephyrion::Main(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "zephyrion-sim: " << e.what() << '\n';
    return 1;
  }
}
