// zephyrion-sim: runs the real game on the headless host from an input script.
//
//   zephyrion-sim [--data DIR] [--seed N] [--ticks N] [--input FILE|-] [--trace FILE]
//                 [--trace-every K] [--screenshot TICK:FILE.png]...
#include <algorithm>
#include <charconv>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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
};

constexpr const char* kUsage =
    "Usage: zephyrion-sim [--data DIR] [--seed N] [--ticks N] [--input FILE|-]\n"
    "                     [--trace FILE] [--trace-every K] [--screenshot TICK:FILE.png]...\n"
    "                     [--record FILE [--checksum-every K]]\n"
    "       zephyrion-sim [--data DIR] --replay FILE\n";

template <class T>
bool ParseWhole(const std::string& text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Returns false (after saying why) when the arguments are wrong.
bool ParseArguments(int argc, char** argv, SimArguments& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      std::exit(0);
    }
    if (i + 1 >= argc) {
      std::cerr << "zephyrion-sim: " << arg << " needs a value\n" << kUsage;
      return false;
    }
    const std::string value = argv[++i];
    bool ok = true;
    if (arg == "--data") {
      args.dataDir = value;
    } else if (arg == "--seed") {
      uint32_t seed = 0;
      ok = ParseWhole(value, seed);
      args.seed = seed;
    } else if (arg == "--ticks") {
      ok = ParseWhole(value, args.ticks) && args.ticks >= 0;
    } else if (arg == "--input") {
      args.input = value;
    } else if (arg == "--replay") {
      args.replay = value;
    } else if (arg == "--record") {
      args.record = value;
    } else if (arg == "--trace") {
      args.trace = value;
    } else if (arg == "--checksum-every") {
      ok = ParseWhole(value, args.checksumEvery) && args.checksumEvery >= 1;
    } else if (arg == "--trace-every") {
      ok = ParseWhole(value, args.traceEvery) && args.traceEvery >= 1;
    } else if (arg == "--screenshot") {
      const size_t colon = value.find(':');
      int64_t tick = 0;
      ok = colon != std::string::npos && ParseWhole(value.substr(0, colon), tick) && tick >= 1 &&
           colon + 1 < value.size();
      if (ok) args.screenshots[tick] = value.substr(colon + 1);
    } else {
      std::cerr << "zephyrion-sim: unknown option " << arg << '\n' << kUsage;
      return false;
    }
    if (!ok) {
      std::cerr << "zephyrion-sim: bad value for " << arg << ": " << value << '\n';
      return false;
    }
  }
  return true;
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
// end, 3 when it differs from its recording.
int PlayBack(const SimArguments& args) {
  Replay replay = ReadReplay(args.replay);
  const uint32_t seed = replay.seed;
  Simulation sim(
      {.dataDir = args.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(args.dataDir),
       .seed = seed});
  if (sim.Form().LoadFailed) return 1;
  ReplayPlayback playback(sim.Form(), std::move(replay));
  while (!sim.Closed()) {
    const auto lag = playback.BeforeTick();
    if (!lag) break;
    sim.Host().RunFrameSlot(*lag);
    if (!playback.AfterFrame()) {
      std::cerr << "zephyrion-sim: " << playback.Problem() << '\n';
      return 3;
    }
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
  Simulation sim(
      {.dataDir = args.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(args.dataDir),
       .seed = seed});
  TForm1& form = sim.Form();
  nlohmann::ordered_json pendingEvents = nlohmann::ordered_json::array();
  auto writeTrace = [&](int64_t tick, int32_t lag, bool ran, bool force) {
    for (auto& e : EventsJson(sim.Host().TakeEvents()))
      pendingEvents.push_back(std::move(e));
    if (!trace.is_open() || (tick % args.traceEvery != 0 && !force)) return;
    nlohmann::ordered_json line = {{"tick", tick},
                                   {"lag", lag},
                                   {"ran", ran},
                                   {"state", GameStateJson(form)},
                                   {"form", FormJson(form)},
                                   {"sprites", SpritesJson(form.DXSpriteEngine)},
                                   {"events", std::move(pendingEvents)}};
    trace << line.dump() << '\n';
    pendingEvents = nlohmann::ordered_json::array();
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
