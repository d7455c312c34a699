#include "app/command_line.hpp"

#include <charconv>
#include <limits>

#include "platform/settings.hpp"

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
    } else if (arg == "--no-save") {
      line.noSave = true;
    } else if (arg == "--mute") {
      line.mute = true;
    } else if (arg == "--scale") {
      const auto text = value();
      line.scale = text ? ParseScale(*text) : std::nullopt;
      if (!line.scale) line.error = "--scale takes a whole number from 1 to 16, or auto";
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
         "  --scale N      enlarge the window N times (1 to 16; default 1, or as the\n"
         "                 settings say); auto: as many times as fit the screen\n"
         "  --data DIR     read the game's files from DIR instead of the Data folder\n"
         "                 beside the program\n"
         "  --seed N       start the random generator at N instead of the clock\n"
         "  --record FILE  write a replay of this run to FILE\n"
         "  --replay FILE  play the replay in FILE back (close the window to stop)\n"
         "  --no-save      neither read nor write the high score kept between runs\n"
         "  --mute         start with the sound off (M switches it on and off)\n"
         "  --help         show this text\n"
         "  --version      show the version\n"
         "\n"
         "Keys: arrows, K/J/H/L or keypad 8/2/4/6 move; Z or Space fire (held: slow);\n"
         "X or Enter bomb; Tab pause (click to resume); Esc quit to the title, Esc on the\n"
         "title ends the program; F1-F7 on the title start at a later stage; F11\n"
         "switches between window and full screen; M switches the sound off and on. Game\n"
         "controllers: left stick or d-pad move, south button fires, east button bombs,\n"
         "Start pauses.\n"
         "\n"
         "Files: the high score in $XDG_DATA_HOME/zephyrion/highscore, the settings in\n"
         "$XDG_CONFIG_HOME/zephyrion/settings.ini and controller mappings in\n"
         "$XDG_CONFIG_HOME/zephyrion/gamecontrollerdb.txt (by default under\n"
         "~/.local/share and ~/.config).\n";
}

}  // namespace zephyrion
