/*
 * Builds the command line of the simulator and fills a SimArguments from it. Each option is bound
 * to a field of args or to a callback that writes into it, so nothing is stored until
 * ParseToolArguments runs at the end. The practice options are then checked once more, because
 * that check needs the finished values of two options together. A false result means a message may
 * already be out and args may be partly filled, so the caller must not use it.
 */
#include "tools/sim/arguments.hpp"

#include <vector>

#include "app/cli.hpp"

namespace zephyrion {

bool ParseArguments(int argc, char** argv, SimArguments& args) {
  CLI::App app{"", "zephyrion-sim"};
  UseHelpFormat(app,
                "Usage: zephyrion-sim [options]\n"
                "       zephyrion-sim [--data DIR] [--look classic|enhanced] --replay FILE",
                22);
  app.description(
      "Runs the real game without a window or sound device, tick by tick on a simulated\n"
      "60 Hz display, from an input script (see zephyrion-sim(6)), and prints\n"
      "ticks=... score=... stage=... playing=... sprites=... at the end.");
  app.set_help_flag("-h,--help", "show this text");
  AddPathOption(app, "--data", args.dataDir,
                "the game's files (default: the Data folder beside\nthe program)", kFolderPath);
  AddWholeNumber<uint32_t>(app, "--seed", args.seed,
                           "start the random generator at N (default: the\nclock)");
  AddWholeNumber<int64_t>(app, "--ticks", args.ticks, "run N frame slots (default 600)", 0);
  AddPathOption(app, "--input", args.input, "the input script; - reads it from the standard\ninput")
      ->type_name("FILE|-");
  AddPathOption(app, "--trace", args.trace, "write the game as JSON lines to FILE");
  // The value becomes the divisor in the trace's tick % traceEvery, so a zero here would divide by
  // zero.
  AddWholeNumber<int64_t>(app, "--trace-every", args.traceEvery,
                          "trace every Kth tick and the last (default 1)", 1)
      ->type_name("K");
  app.add_option_function<std::vector<std::string>>(
         "--screenshot",
         [&args](const std::vector<std::string>& shots) {
           for (const std::string& shot : shots) {
             // Only the first colon splits, so the file name may hold more of them: "12:a:b.png"
             // gives tick 12 and file "a:b.png".
             const size_t colon = shot.find(':');
             const auto tick = ParseWholeNumber<int64_t>(shot.substr(0, colon));
             // Without a colon, substr(0, npos) above yields the whole text, so a bare "12" parses
             // as a tick and only the npos test turns it down. The last test refuses "12:", which
             // names no file.
             if (colon == std::string::npos || !tick || *tick < 1 || colon + 1 == shot.size()) {
               throw CLI::ValidationError("--screenshot", "'" + shot + "' is no TICK:FILE.png");
             }
             // The map holds one file per tick, so a second shot of the same tick replaces the
             // first.
             args.screenshots[*tick] = shot.substr(colon + 1);
           }
         },
         "save the picture of that tick as a PNG file (may be\ngiven more than once)")
      ->type_name("TICK:FILE");
  AddPathOption(app, "--record", args.record, "write the run as a replay to FILE");
  AddWholeNumber<int64_t>(app, "--checksum-every", args.checksumEvery,
                          "with --record: a checksum of the game every Kth\ntick (default 600)", 1)
      ->type_name("K");
  AddPathOption(app, "--replay", args.replay,
                "play the replay in FILE back and check it against\nits checksums");
  AddLookOption(app, args.look,
                "classic (the default): the game's own picture; enhanced:\n"
                "with the enhanced look's sky and effects (the game\n"
                "plays the same in both)");
  AddPracticeOptions(app, args.practice);
  AddLanguageOption(app, args.language,
                    "the texts on the screens (and in the screenshots) in\n"
                    "Japanese, the game's own (the default), or English");
  app.footer(
      "Exit status: 0; 1 when the game's files cannot be loaded or a file cannot be\n"
      "written; 2 for wrong arguments or a malformed script; 3 when a replay differs\n"
      "from its recording.");
  if (!ParseToolArguments(app, argc, argv, "zephyrion-sim")) return false;
  // Runs after the parse because it must know whether --replay was given, wherever it stood on the
  // command line.
  if (const std::string problem = PracticeProblem(args.practice, !args.replay.empty());
      !problem.empty()) {
    std::cerr << "zephyrion-sim: " << problem << '\n';
    return false;
  }
  return true;
}

}  // namespace zephyrion
