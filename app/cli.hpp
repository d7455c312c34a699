// CLI11 as the game and its tools use it: the --help layout under the program's own
// usage lines, and options that read whole numbers as the game does (decimal, nothing
// before or after them: "010" is ten, " 5" is no number).
#pragma once

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/practice.hpp"
#include "platform/language.hpp"
#include "platform/look.hpp"

namespace zephyrion {

// CLI11's lists of arguments and options under the program's own usage lines, which say
// what goes with what.
class HelpFormat : public CLI::Formatter {
 public:
  HelpFormat(std::string usage, size_t columnWidth) : usage_(std::move(usage)) {
    column_width(columnWidth);
  }

  std::string make_help(const CLI::App* app, std::string /*name*/,
                        CLI::AppFormatMode mode) const override {
    std::string body = make_description(app) + make_positionals(app) + make_groups(app, mode) +
                       make_subcommands(app, mode);
    body.erase(body.find_last_not_of('\n') + 1);
    const std::string footer = make_footer(app);
    return usage_ + "\n\n" + body + "\n" + (footer.empty() ? "" : "\n" + footer);
  }

 private:
  std::string usage_;
};

// Gives the program (or one of its subcommands) that layout with those usage lines and
// the descriptions of the options starting in that column.
inline void UseHelpFormat(CLI::App& app, std::string usage, size_t columnWidth = 20) {
  app.formatter(std::make_shared<HelpFormat>(std::move(usage), columnWidth));
}

// The whole number that the text is (decimal unless another base is asked for), if it
// is one of type T.
template <class T>
std::optional<T> ParseWholeNumber(std::string_view text, int base = 10) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// An option that takes a whole number of type T from low to high into target (a T, or
// a std::optional<T>).
template <class T, class Target>
CLI::Option* AddWholeNumber(CLI::App& app, const std::string& name, Target& target,
                            const std::string& description, T low = std::numeric_limits<T>::min(),
                            T high = std::numeric_limits<T>::max()) {
  const std::string range = "from " + std::to_string(low) + " to " + std::to_string(high);
  return app
      .add_option_function<std::string>(
          name,
          [&target, name, low, high, range](const std::string& text) {
            const std::optional<T> number = ParseWholeNumber<T>(text);
            if (!number || *number < low || *number > high) {
              throw CLI::ValidationError(name, "'" + text + "' is no whole number " + range);
            }
            target = *number;
          },
          description)
      ->type_name("N");
}

// What a path option takes: its name in the help, and its words in the message that
// refuses an empty value ("--record ''").
struct PathKind {
  const char* typeName;
  const char* what;
};
inline constexpr PathKind kFilePath{"FILE", "a file"};
inline constexpr PathKind kFolderPath{"DIR", "a folder"};

// An option that names a file or a folder into target; an empty value is refused, as it
// would name none (for --data, not the Data folder beside the program).
inline CLI::Option* AddPathOption(CLI::App& app, const std::string& name, std::string& target,
                                  const std::string& description, PathKind kind = kFilePath) {
  const std::string what = kind.what;
  return app.add_option(name, target, description)
      ->type_name(kind.typeName)
      ->check(CLI::Validator(
          [what](std::string& text) { return text.empty() ? "takes " + what + ", not ''" : ""; },
          ""));
}

// --look classic|enhanced into target.
inline CLI::Option* AddLookOption(CLI::App& app, Look& target, const std::string& description) {
  return app
      .add_option_function<std::string>(
          "--look",
          [&target](const std::string& text) {
            const std::optional<Look> look = ParseLook(text);
            if (!look)
              throw CLI::ValidationError("--look",
                                         "'" + text + "' is neither classic nor enhanced");
            target = *look;
          },
          description)
      ->type_name("classic|enhanced");
}

// --lang ja|en into target.
inline CLI::Option* AddLanguageOption(CLI::App& app, std::optional<Language>& target,
                                      const std::string& description) {
  return app
      .add_option_function<std::string>(
          "--lang",
          [&target](const std::string& text) {
            const std::optional<Language> language = ParseLanguage(text);
            if (!language)
              throw CLI::ValidationError("--lang", "'" + text + "' is neither ja nor en");
            target = *language;
          },
          description)
      ->type_name("ja|en");
}

// --practice boss1|…|boss6|final-open|final-shield [--ships N] into target.
inline void AddPracticeOptions(CLI::App& app, std::optional<PracticeStart>& target) {
  app.add_option_function<std::string>(
         "--practice",
         [&target](const std::string& text) {
           const std::optional<PracticeTarget> where = ParsePracticeTarget(text);
           if (!where) {
             throw CLI::ValidationError(
                 "--practice", "'" + text + "' is none of boss1 … boss6, final-open, final-shield");
           }
           target = target.value_or(PracticeStart{});
           target->target = *where;
         },
         "begin a practice game at that boss's fight, or at the\n"
         "final battle by the open or the shield route")
      ->type_name("boss1..boss6|final-open|final-shield");
  app.add_option_function<std::string>(
         "--ships",
         [&target](const std::string& text) {
           const auto ships = ParseWholeNumber<int>(text);
           if (!ships || *ships < 1 || *ships > kMostPracticeShips) {
             throw CLI::ValidationError("--ships", "'" + text + "' is no number from 1 to 5");
           }
           // Without --practice the target stays Title, which the caller refuses.
           target = target.value_or(PracticeStart{.target = PracticeTarget::Title});
           target->ships = static_cast<uint8_t>(*ships);
         },
         "with --practice: that many ships (1 to 5; default 3)")
      ->type_name("N");
}

// Why the practice that a command line asks for cannot be: --ships without --practice, or
// a practice with a replay to play back; empty when it can.
inline std::string PracticeProblem(const std::optional<PracticeStart>& practice, bool replaying) {
  if (practice && practice->target == PracticeTarget::Title) return "--ships goes with --practice";
  if (practice && replaying) return "--practice and --replay exclude each other";
  return "";
}

// Reads a tool's command line: --help prints the help and ends the program; a wrong
// argument prints its reason and the help on stderr and gives false.
inline bool ParseToolArguments(CLI::App& app, int argc, char** argv, std::string_view program) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    std::exit(0);
  } catch (const CLI::ParseError& e) {
    std::cerr << program << ": " << e.what() << "\n\n" << app.help();
    return false;
  }
  return true;
}

}  // namespace zephyrion
