// zephyrion-soak: plays the real game headless with a random player for a long time and
// fails on the first sign of trouble (see tools/soak/soak.hpp).
//
//   zephyrion-soak [--ticks N] [--seed S] [--start K] [--data DIR] [--max-tick-ms MS]
//                  [--max-sprites N]
//
// K is 0 (games start with fire) or 1..7 (F1..F7; F7 games alternate the final routes).
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "platform/paths.hpp"
#include "tools/soak/soak.hpp"

namespace zephyrion::soak {
namespace {

constexpr const char* kUsage =
    "Usage: zephyrion-soak [--ticks N] [--seed S] [--start 0..7] [--data DIR]\n"
    "                      [--max-tick-ms MS] [--max-sprites N]\n";

template <class T>
bool ParseWhole(const std::string& text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool ParseArguments(int argc, char** argv, SoakOptions& options) {
  options.dataDir = DefaultDataDir();
  for (int i = 1; i < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      std::exit(0);
    }
    if (i + 1 >= argc) {
      std::cerr << "zephyrion-soak: " << arg << " needs a value\n";
      return false;
    }
    const std::string value = argv[i + 1];
    bool ok = true;
    if (arg == "--ticks") {
      ok = ParseWhole(value, options.ticks) && options.ticks >= 1;
    } else if (arg == "--seed") {
      ok = ParseWhole(value, options.seed);
    } else if (arg == "--start") {
      ok = ParseWhole(value, options.startKey) && options.startKey >= 0 && options.startKey <= 7;
    } else if (arg == "--data") {
      options.dataDir = value;
    } else if (arg == "--max-tick-ms") {
      ok = ParseWhole(value, options.maxTickMs) && options.maxTickMs > 0;
    } else if (arg == "--max-sprites") {
      ok = ParseWhole(value, options.maxSprites) && options.maxSprites >= 1;
    } else {
      std::cerr << "zephyrion-soak: unknown option " << arg << '\n';
      return false;
    }
    if (!ok) {
      std::cerr << "zephyrion-soak: bad value for " << arg << ": " << value << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace
}  // namespace zephyrion::soak

int main(int argc, char** argv) {
  using namespace zephyrion::soak;
  SoakOptions options;
  if (!ParseArguments(argc, argv, options)) {
    std::cerr << kUsage;
    return 2;
  }
  const SoakReport r = RunSoak(options);
  std::printf(
      "soak start=%d seed=%u ticks=%lld slots=%lld games=%d restarts=%d final-7=%d final-8=%d "
      "clears=%d game-overs=%d max-sprites=%d mean-tick=%.2fms slowest-tick=%.2fms\n",
      options.startKey, options.seed, static_cast<long long>(r.ticks),
      static_cast<long long>(r.slots), r.games, r.restarts, r.openRoutes, r.shieldRoutes, r.clears,
      r.gameOvers, r.maxSprites, r.ticks ? r.totalTickMs / r.ticks : 0.0, r.slowestTickMs);
  if (!r.failure.empty()) {
    std::fprintf(stderr, "zephyrion-soak: FAILED at %s (rerun: --start %d --seed %u)\n",
                 r.failure.c_str(), options.startKey, options.seed);
    return 1;
  }
  return 0;
}
