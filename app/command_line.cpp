/*
 * Turns the argument list into a CommandLine, and the same table of options into the help text. A
 * Parser registers the options on a CLI11 app, binding them either straight to fields of the
 * caller's CommandLine or to lambdas that check the text before storing it. Parsing fills those
 * fields; after that come the combinations that no single option can judge. A problem with the
 * options comes back as text in the error field instead of an exception, so a caller has to look
 * there before using the rest.
 */
#include "app/command_line.hpp"

#include <limits>

#include "app/cli.hpp"
#include "platform/settings.hpp"

namespace zephyrion {

// Takes the sign first, then the dollar sign, then the digits: "-$1F" gives -31, while "$-1F"
// gives 0. Anything left over, as in "1x", gives 0 too, so the result does not tell a bad argument
// from a real 0.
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
  // Read in 64 bits because the sign is applied afterwards: for "-2147483648" the magnitude
  // 2147483648 does not fit an int32_t, but the negated value does. Without the minus sign the
  // same digits fail the range check and give 0.
  const auto magnitude = ParseWholeNumber<int64_t>(rest, base);
  if (!magnitude) return 0;
  const int64_t value = negative ? -*magnitude : *magnitude;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return 0;
  }
  return static_cast<int32_t>(value);
}

// The match is on spelling, not on value: "1.0" and ".5" give nullopt.
std::optional<double> ParseSpeed(std::string_view text) {
  for (const auto& [name, speed] :
       {std::pair{"0.25", 0.25}, std::pair{"0.5", 0.5}, std::pair{"1", 1.0}, std::pair{"2", 2.0},
        std::pair{"4", 4.0}, std::pair{"8", 8.0}}) {
    if (text == name) return speed;
  }
  return std::nullopt;
}

namespace {

// The game's options over `line`: both ParseCommandLine and Usage read them.
class Parser {
 public:
  // The options keep references to line and to this object's own members, so line must outlive the
  // parser and the parser must stay where it was built.
  explicit Parser(CommandLine& line) : line_(line) {
    UseHelpFormat(app_, "Usage: zephyrion [1] [options]");
    app_.set_help_flag("-h,--help", "show this text");
    // A CLI11 name without dashes is a positional argument. Positionals are filled in the order
    // they are added, so this one has to stay ahead of "ignored" to receive the first argument.
    app_.add_option("1", first_,
                    "the first argument 1 (also 01, +1 or $1) takes the screen\n"
                    "at 800 x 600 with the playfield centred; any other first\n"
                    "argument, or none, opens a window")
        ->type_name("");
    // The other arguments that are no options are read without complaint.
    app_.add_option("ignored", ignored_)->group("");
    app_.add_option("--scale", scale_,
                    "enlarge the window N times (1 to 16; default 1, or as the\n"
                    "settings say); auto: as many times as fit the screen")
        ->type_name("N|auto")
        ->check(CLI::Validator(
            [](std::string& text) {
              // CLI11 takes an empty string from a check as approval and any other as the reason
              // for refusing. The text stays in scale_ and becomes a number only in Parse.
              return ParseScale(text) ? ""
                                      : "'" + text + "' is no whole number from 1 to 16, nor auto";
            },
            ""));
    AddPathOption(app_, "--data", line.dataDir,
                  "read the game's files from DIR instead of the Data folder\n"
                  "beside the program",
                  kFolderPath);
    AddWholeNumber<uint32_t>(app_, "--seed", line.seed,
                             "start the random generator at N instead of the clock");
    AddPathOption(app_, "--record", line.record, "write a replay of this run to FILE");
    AddPathOption(app_, "--replay", line.replay,
                  "watch the replay in FILE (Esc or closing the window ends it)");
    app_.add_option_function<std::string>(
            "--speed",
            [this](const std::string& text) {
              const std::optional<double> speed = ParseSpeed(text);
              if (!speed) {
                throw CLI::ValidationError("--speed",
                                           "'" + text + "' is none of 0.25, 0.5, 1, 2, 4, 8");
              }
              line_.speed = *speed;
            },
            "with --replay: play at X times the game's speed (0.25,\n"
            "0.5, 1, 2, 4 or 8; default 1)")
        ->type_name("X");
    app_.add_option_function<std::string>(
            "--from",
            [this](const std::string& text) {
              // "stage3" leaves "3" after its first five characters and sets fromStage; a bare
              // "stage" leaves an empty text, which ParseWholeNumber refuses.
              if (text.starts_with("stage")) {
                const auto stage = ParseWholeNumber<int>(text.substr(5));
                if (!stage || *stage < 1 || *stage > 8) {
                  throw CLI::ValidationError("--from", "'" + text + "' is no stage1 … stage8");
                }
                line_.fromStage = *stage;
                return;
              }
              const auto tick = ParseWholeNumber<int64_t>(text);
              // Ticks are counted from 1, so 0 is refused along with negative numbers.
              if (!tick || *tick < 1) {
                throw CLI::ValidationError("--from", "'" + text + "' is no tick, nor stageN");
              }
              line_.fromTick = *tick;
            },
            "with --replay: begin at that tick of the recording, or at\n"
            "the start of stage N of the game (stage8: the final battle)")
        ->type_name("TICK|stageN");
    app_.add_flag("--no-save", line.noSave,
                  "neither read nor write the high score and the font kept between runs");
    app_.add_flag("--mute", line.mute, "start with the sound off (M switches it on and off)");
    app_.add_flag("--classic", line.classic,
                  "the game's own picture and sounds: no moving sky, no\n"
                  "explosions of light, no sounds beyond the game's three");
    AddLanguageOption(app_, line.language,
                      "the texts on the screens in Japanese, the game's own,\n"
                      "or English (default: as the settings say, else ja)");
    AddPracticeOptions(app_, line.practice);
    app_.add_flag("--version", line.version, "show the version");
    app_.description("A vertical shoot-'em-up.");
    app_.footer(
        "Keys: arrows, K/J/H/L or keypad 8/2/4/6 move; Z or Space fire (held: slow);\n"
        "X or Enter bomb; Tab pause (Tab again or a click resumes); Esc quit to the title,\n"
        "Esc on the title ends the program; on the title F1-F6 start at stage 2-7, F7 just\n"
        "before the final battle, O opens the options; F11 switches between window and\n"
        "full screen; M switches the sound off and on. Game controllers: left stick or\n"
        "d-pad move, south button fires, east button bombs, Start pauses and resumes,\n"
        "Back opens the options on the title.\n"
        "\n"
        "Files: the high score in $XDG_DATA_HOME/zephyrion/highscore, the settings in\n"
        "$XDG_CONFIG_HOME/zephyrion/settings.ini and controller mappings in\n"
        "$XDG_CONFIG_HOME/zephyrion/gamecontrollerdb.txt (by default under\n"
        "~/.local/share and ~/.config).");
  }

  // Fills the line; a wrong option leaves its reason in line.error.
  void Parse(const std::vector<std::string>& args) {
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // as CLI11 takes them
    try {
      app_.parse(reversed);
    } catch (const CLI::CallForHelp&) {
      // CallForHelp derives from ParseError, so its handler must come first, or --help would be
      // reported as an error. Unlike the handler below, it goes on to the checks that follow.
      line_.help = true;
    } catch (const CLI::ParseError& e) {
      line_.error = e.what();
      // Leaving here keeps CLI11's message from being replaced by a later check; the first
      // argument and the scale stay unconverted.
      return;
    }
    // These checks do not return, so a later one replaces an earlier message: --record, --replay
    // and --practice together report the practice conflict.
    if (!line_.record.empty() && !line_.replay.empty()) {
      line_.error = "--record and --replay exclude each other";
    }
    // The speed is compared with its default, so an explicit --speed 1 passes even without
    // --replay.
    if (line_.replay.empty() && (line_.speed != 1 || line_.fromTick || line_.fromStage)) {
      line_.error = "--speed and --from go with --replay";
    }
    if (std::string problem = PracticeProblem(line_.practice, !line_.replay.empty());
        !problem.empty()) {
      line_.error = std::move(problem);
    }
    // Without a first argument fullScreen keeps its default, false.
    if (first_) line_.fullScreen = ParseFirstArgument(*first_) == 1;
    // The check on --scale has already accepted this text, so a value comes back here.
    if (scale_) line_.scale = ParseScale(*scale_);
  }

  std::string Help() const { return app_.help(); }

 private:
  CommandLine& line_;
  CLI::App app_{"", "zephyrion"};
  std::optional<std::string> first_;
  std::vector<std::string> ignored_;
  std::optional<std::string> scale_;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  Parser(line).Parse(args);
  return line;
}

std::string Usage() {
  // The options need fields to bind to, so this line serves only as their target; nothing is
  // parsed into it.
  CommandLine line;
  return Parser(line).Help();
}

}  // namespace zephyrion
