// zephyrion-soak: plays the real game headless with a random player for a long time and
// fails on the first sign of trouble (see tools/soak/soak.hpp; zephyrion-soak --help).
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "app/cli.hpp"
#include "platform/paths.hpp"
#include "tools/soak/soak.hpp"

namespace zephyrion::soak {
namespace {

// Returns false (after saying why) when the arguments are wrong; exits after --help.
bool ParseArguments(int argc, char** argv, SoakOptions& options) {
  // Set before parsing, so that --data replaces it only when given.
  options.dataDir = DefaultDataDir();
  CLI::App app{"", "zephyrion-soak"};
  UseHelpFormat(app, "Usage: zephyrion-soak [options]", 22);
  app.description(
      "Plays the real game headless with a random player and fails (status 1) on the\n"
      "first thing a game must never do: an error inside a tick, a coordinate that is\n"
      "not a number, sprites that pile up, a state outside its range, a slow tick.");
  app.set_help_flag("-h,--help", "show this text");
  AddWholeNumber<int64_t>(app, "--ticks", options.ticks, "ticks to play (default 100000)", 1);
  AddWholeNumber<uint32_t>(app, "--seed", options.seed, "the random player's seed (default 1)")
      ->type_name("S");
  AddWholeNumber<int>(app, "--start", options.startKey,
                      "how games start: 0 with fire, 1 to 7 with F1 to F7\n"
                      "(F7 games take the two final routes in turn)",
                      0, 7)
      ->type_name("0..7");
  // CLI11 keeps a reference to the bound variable and writes to it during parsing, so options must
  // outlive app.
  app.add_option("--data", options.dataDir,
                 "the game's files (default: the Data folder\nbeside the program)")
      ->type_name("DIR");
  app.add_option("--max-tick-ms", options.maxTickMs,
                 "the most processor time a frame slot may take\n(default 50)")
      ->type_name("MS")
      ->check(CLI::Validator(
          [](std::string& text) {
            double ms = 0;
            // from_chars stops at the first character that does not fit, so the end must be
            // checked too: "50ms" reads 50 but stops at the m and is refused. Empty text gives an
            // error code, and "nan" fails the test for above 0.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
            const bool fine = error == std::errc() && end == text.data() + text.size() && ms > 0;
            // For a CLI11 validator an empty string means accepted; other text is the error
            // message.
            return fine ? std::string() : "'" + text + "' is no time above 0";
          },
          ""));
  AddWholeNumber<int>(app, "--max-sprites", options.maxSprites,
                      "the most sprites the game may hold (default 3000)", 1);
  AddLookOption(app, options.look, "the look the games are shown in (default classic)");
  return ParseToolArguments(app, argc, argv, "zephyrion-soak");
}

// Prints the soak's figures; 1 when it failed.
int Report(const SoakOptions& options, const SoakReport& r) {
  // Here final-7 counts the open routes and final-8 the shield routes. The mean is taken over
  // ticks, not slots, and printed as 0.00 when no tick ran, which avoids dividing by zero. The
  // casts match %lld whatever type int64_t is on the platform.
  std::printf(
      "soak start=%d seed=%u ticks=%lld slots=%lld games=%d restarts=%d final-7=%d final-8=%d "
      "clears=%d game-overs=%d max-sprites=%d mean-tick=%.2fms slowest-tick=%.2fms\n",
      options.startKey, options.seed, static_cast<long long>(r.ticks),
      static_cast<long long>(r.slots), r.games, r.restarts, r.openRoutes, r.shieldRoutes, r.clears,
      r.gameOvers, r.maxSprites, r.ticks ? r.totalTickMs / r.ticks : 0.0, r.slowestTickMs);
  // The figures above go to standard output in either case; only the failure goes to standard
  // error.
  if (!r.failure.empty()) {
    // Start key and seed together seed the random player, so a rerun needs both. Other options are
    // not printed and must be given again if they were set.
    std::fprintf(stderr, "zephyrion-soak: FAILED at %s (rerun: --start %d --seed %u)\n",
                 r.failure.c_str(), options.startKey, options.seed);
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace zephyrion::soak

// Exit status: 0 for a soak without failure, 1 for a failure or an exception, 2 for wrong
// arguments.
int main(int argc, char** argv) {
  using namespace zephyrion::soak;
  try {
    SoakOptions options;
    if (!ParseArguments(argc, argv, options)) return 2;
    return Report(options, RunSoak(options));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zephyrion-soak: %s\n", e.what());
    return 1;
  }
}
