#include "app/command_line.hpp"

#include <charconv>
#include <limits>

namespace zephyrion {
namespace {

template <class T>
std::optional<T> ParseNumber(std::string_view text, int base = 10) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int32_t ParseFirstArgument(const std::string& text) {
  std::string_view rest = text;
  bool negative = false;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  int base = 10;
  if (!rest.empty() && rest[0] == '$') {
    base = 16;
    rest.remove_prefix(1);
  }
  // from_chars takes no sign of its own here: "+-1" and "$-1" are no numbers.
  if (rest.empty() || rest[0] == '-' || rest[0] == '+') return 0;
  const auto magnitude = ParseNumber<int64_t>(rest, base);
  if (!magnitude) return 0;
  const int64_t value = negative ? -*magnitude : *magnitude;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return 0;
  }
  return static_cast<int32_t>(value);
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  bool firstSeen = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--scale") {
      const auto text = value();
      const auto scale = text ? ParseNumber<int>(*text) : std::nullopt;
      if (text && *text == "auto") {
        line.scale = 0;
      } else if (!scale || *scale < 1 || *scale > 16) {
        line.error = "--scale takes a whole number from 1 to 16, or auto";
      } else {
        line.scale = *scale;
      }
    } else if (arg == "--data") {
      const auto dir = value();
      if (!dir) {
        line.error = "--data takes a folder";
      } else {
        line.dataDir = *dir;
      }
    } else if (arg == "--seed") {
      const auto text = value();
      const auto seed = text ? ParseNumber<uint32_t>(*text) : std::nullopt;
      if (!seed) {
        line.error = "--seed takes a whole number from 0 to 4294967295";
      } else {
        line.seed = *seed;
      }
    } else if (arg == "--record" || arg == "--replay") {
      const auto file = value();
      if (!file || file->empty()) {
        line.error = arg + " takes a file";
      } else {
        (arg == "--record" ? line.record : line.replay) = *file;
      }
    } else if (arg.starts_with("--")) {
      line.error = "unknown option " + arg;
    } else if (!firstSeen) {
      firstSeen = true;
      line.fullScreen = ParseFirstArgument(arg) == 1;
    }
  }
  if (!line.record.empty() && !line.replay.empty()) {
    line.error = "--record and --replay exclude each other";
  }
  return line;
}

std::string Usage() {
  return "Usage: zephyrion [1] [options]\n"
         "\n"
         "A vertical shoot-'em-up.\n"
         "\n"
         "  1              take the screen at 800 x 600 with the playfield centred\n"
         "                 (any other first argument: a window)\n"
         "  --scale N      enlarge the window N times (1 to 16; default 1); auto: as\n"
         "                 many times as fit the screen\n"
         "  --data DIR     read the game's files from DIR instead of the Data folder\n"
         "                 beside the program\n"
         "  --seed N       start the random generator at N instead of the clock\n"
         "  --record FILE  write a replay of this run to FILE (nothing is written\n"
         "                 otherwise)\n"
         "  --replay FILE  play the replay in FILE back (close the window to stop)\n"
         "  --help         show this text\n"
         "  --version      show the version\n"
         "\n"
         "Keys: arrows, K/J/H/L or keypad 8/2/4/6 move; Z or Space fire (held: slow);\n"
         "X or Enter bomb; Tab pause (click to resume); Esc quit to the title, Esc on the\n"
         "title ends the program; F1-F7 on the title start at a later stage; F11\n"
         "switches between window and full screen. Game controllers: left stick or d-pad\n"
         "move, south button fires, east button bombs, Start pauses.\n";
}

}  // namespace zephyrion
