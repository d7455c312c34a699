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

#include "app/main_form.hpp"
#include "app/replay.hpp"
#include "platform/formats/failure_text.hpp"
#include "platform/formats/file_io.hpp"
#include "platform/formats/utf8_text.hpp"
#include "platform/paths.hpp"
#include "platform/surface.hpp"
#include "tools/sim/arguments.hpp"
#include "tools/sim/game_fields.hpp"
#include "tools/sim/input_script.hpp"
#include "tools/sim/simulation.hpp"
#include "tools/sim/trace.hpp"

namespace zephyrion {
namespace {

// Only an empty --data falls back to the default folder; a given one is taken unchecked.
std::filesystem::path DataDir(const SimArguments& args) {
  return args.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(args.dataDir);
}

// A script may come from a file, a pipe or standard input; /dev/zero would never end, so
// reading stops at the limit of every file read. Returns what went wrong, or nothing.
std::string ReadScript(const std::string& file, std::string& text) {
  // Without --input the text stays empty, which parses to a script with no input and no actions.
  if (file.empty()) return {};
  std::ifstream opened;
  if (file != "-") opened.open(file, std::ios::binary);
  std::istream& in = file == "-" ? std::cin : opened;
  if (!in) return "cannot read " + file;
  std::vector<char> chunk(64 * 1024);
  // A short read sets the fail state but still delivers bytes, so gcount keeps the tail. With
  // 100000 bytes, the first read gives 65536, the second fails with 34464, and the third fails
  // with 0 and ends the loop.
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
    text.append(chunk.data(), static_cast<size_t>(in.gcount()));
    // Tested after each chunk, so the text exceeds the limit by at most one chunk before reading
    // stops.
    if (text.size() > kMaxReadBytes) {
      return file + " is longer than the " + std::to_string(kMaxReadBytes) +
             " bytes a script may have";
    }
  }
  // Reaching the end sets eof and fail but not bad, so only a real read error is reported here.
  return in.bad() ? "cannot read " + file : std::string();
}

// Plays a recording back and checks it against its checksums: 0 when it matches to the
// end, 3 when it differs from its recording or the game cannot take all of its ticks.
int PlayBack(const SimArguments& args) {
  Replay replay = ReadReplay(args.replay);
  // The run has to start from the recorded seed, not from --seed, for the random numbers to match.
  // It is read before the replay is moved into the playback.
  const uint32_t seed = replay.seed;
  Simulation sim({.dataDir = DataDir(args),
                  .seed = seed,
                  .look = args.look,
                  .language = args.language.value_or(Language::Japanese),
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
  // The braces convert Stage to int without narrowing, so it prints as a number even if its type
  // is character-sized.
  std::cout << "replayed=" << playback.TicksPlayed() << " score=" << s.Score
            << " stage=" << int{s.Stage} << " playing=" << (s.Playing ? "true" : "false") << '\n';
  return 0;
}

// Arguments, script and the ban on recording 'set' are all dealt with before the trace or the
// recording is opened, so status 2 leaves no output file behind. A replay branches off first and
// uses neither script nor trace. Failures to write go out as exceptions, which main turns into a
// status.
int Main(int argc, char** argv) {
  SimArguments args;
  if (!ParseArguments(argc, argv, args)) return 2;
  if (!args.replay.empty()) return PlayBack(args);
  std::string scriptText;
  if (const std::string problem = ReadScript(args.input, scriptText); !problem.empty()) {
    std::cerr << "zephyrion-sim: " << Printable(problem) << '\n';
    return 2;
  }
  InputScript script;
  try {
    script = ParseInputScript(scriptText, CheckSettableField);
  } catch (const ScriptError& e) {
    std::cerr << "zephyrion-sim: " << Printable(args.input == "-" ? "stdin" : args.input) << ": "
              << Printable(e.what()) << '\n';
    return 2;
  }
  // A 'set' writes straight into a field instead of going through the host, so playing back the
  // outside input alone could not reproduce it.
  if (!args.record.empty() &&
      std::any_of(script.actions.begin(), script.actions.end(),
                  [](const ScriptAction& a) { return a.kind == ScriptAction::Kind::Set; })) {
    std::cerr << "zephyrion-sim: a recording holds only what reaches the game from outside; "
                 "'set' cannot be recorded\n";
    return 2;
  }
  std::optional<OutputFile> trace;
  if (!args.trace.empty()) trace.emplace(args.trace);

  // The seed is settled once and goes to both the simulation and the recorder; with two readings
  // of the clock a recording could name a seed the game never used.
  const uint32_t seed = args.seed.value_or(static_cast<uint32_t>(std::time(nullptr)));
  // Events are recorded only for a trace and pixels drawn only for screenshots, which spares a
  // plain run both costs.
  Simulation sim({.dataDir = DataDir(args),
                  .seed = seed,
                  .look = args.look,
                  .language = args.language.value_or(Language::Japanese),
                  .recordEvents = trace.has_value(),
                  .drawPixels = !args.screenshots.empty()});
  TForm1& form = sim.Form();
  // The events of untraced ticks wait in the host for the next traced one.
  auto writeTrace = [&](int64_t tick, int32_t lag, bool ran, bool force) {
    // With --trace-every 5, ticks 5, 10, 15 and so on are written; force adds the last tick when
    // it is not a multiple.
    if (!trace || (tick % args.traceEvery != 0 && !force)) return;
    nlohmann::ordered_json line = {{"tick", tick},
                                   {"lag", lag},
                                   {"ran", ran},
                                   {"state", GameStateJson(form)},
                                   {"form", FormJson(form)},
                                   {"sprites", SpritesJson(form.DXSpriteEngine)},
                                   {"events", EventsJson(sim.Host().TakeEvents())}};
    // dump() without an indent gives a single line and escapes newlines inside strings, so each
    // tick takes exactly one line of the file.
    trace->Write(line.dump() + '\n');
  };

  if (form.LoadFailed) {
    // A failed load still leaves one trace line, with tick 0 and ran false, showing the state the
    // form was left in.
    writeTrace(0, 0, false, true);
    if (trace) trace->Close();
    std::cerr << "zephyrion-sim: the game's files could not be loaded\n";
    return 1;
  }
  std::unique_ptr<ReplayRecorder> recorder;
  if (!args.record.empty()) {
    // Created before practice starts and before the first slot runs, so that the recorder is in
    // place for both.
    recorder = std::make_unique<ReplayRecorder>(form, args.record, seed, args.checksumEvery);
    recorder->FocusChanged(true);  // the window was given the focus before the recorder came
  }
  if (args.practice) form.StartPractice(*args.practice);
  for (int64_t tick = 1; tick <= args.ticks && !sim.Closed(); ++tick) {
    // Worked out by the same rule as in Simulation::Step, for the trace line alone; if the two
    // rules part, the trace reports a lag the game did not get.
    const int32_t lag = script.LagAt(tick).value_or(Simulation::DefaultLag(tick));
    const bool ran = sim.StepScript(script);
    // Taken after the step, so the picture shows the result of that tick. A shot for a tick the
    // run never reaches is not written.
    if (auto shot = args.screenshots.find(tick); shot != args.screenshots.end()) {
      form.DXDraw.BackSurface().SavePng(shot->second);
    }
    // A form that closes early makes the current tick the last one, so it is forced out just as
    // the final tick is.
    writeTrace(tick, lag, ran, tick == args.ticks || sim.Closed());
    // Once recording has failed there is no use in running on; the loop ends and the recorder is
    // still finished below.
    if (recorder && !recorder->Failure().empty()) break;
  }
  if (trace) trace->Close();
  if (recorder) {
    if (const std::string failure = recorder->Finish(); !failure.empty()) throw FileError(failure);
  }
  const GameState& s = form.State;
  // Prints the slots that really ran, which are fewer than --ticks when the form closed or the
  // recording failed.
  std::cout << "ticks=" << sim.Slots() << " score=" << s.Score << " stage=" << int{s.Stage}
            << " playing=" << (s.Playing ? "true" : "false")
            << " sprites=" << form.DXSpriteEngine.SpriteCount() << '\n';
  return 0;
}

}  // namespace
}  // namespace zephyrion

int main(int argc, char** argv) {
  try {
    const int status = zephyrion::Main(argc, argv);
    // Inside the try block, so an exception while finishing the output also gives status 1, even
    // after a run that went well.
    zephyrion::FinishStandardOutput();
    return status;
  } catch (const std::exception& e) {
    std::cerr << "zephyrion-sim: " << zephyrion::FailureText(e) << '\n';
    return 1;
  }
}
