/*
 * Turns the settings text into a Settings value and single fields back into text. On loading,
 * LoadSettings hands the stored text to ParseSettings, which cuts it into lines and passes each
 * key and value to Apply; a problem that Apply returns is collected and the walk goes on, so one
 * bad line does not cost the others. On saving, SettingText renders the fields asked for and
 * SettingsWithValues merges them into the stored text. Lines are applied in file order to one
 * Settings object.
 */
#include "platform/settings.hpp"

#include <strings.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <iostream>
#include <stdexcept>

#include "platform/formats/utf8_text.hpp"
#include "platform/key_bindings.hpp"
#include "platform/settings_file.hpp"
#include "platform/storage.hpp"

namespace zephyrion {
namespace {

// A file of many bad lines is said in a few of them and a count of the rest.
constexpr size_t kProblemsSaid = 5;

// Apply, SettingText and KeyedActions all go by this table, so a new row is enough for an action
// to be read, written and listed. The array's size has to grow with it.
constexpr std::array<KeyedAction, 8> kActions = {{
    {"up", InputState::Up},
    {"down", InputState::Down},
    {"left", InputState::Left},
    {"right", InputState::Right},
    {"fire", Button(1)},
    {"bomb", Button(2)},
    {"quit", Button(3)},
    {"pause", Button(10)},
}};

// The carriage return counts as blank because ParseSettings splits at \n alone, which leaves a \r
// at the end of each line of a CRLF file. The result is a view into the caller's text.
std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  // Text of blanks alone ends here; substr with npos as its start would throw.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The lengths are compared first, so "tru" does not pass for "true", and strncasecmp stays within
// the view, which need not end in a NUL.
bool Is(std::string_view text, const char* word) {
  return text.size() == std::char_traits<char>::length(word) &&
         strncasecmp(text.data(), word, text.size()) == 0;
}

std::optional<bool> ParseFlag(std::string_view text) {
  for (const char* yes : {"true", "yes", "on", "1"}) {
    if (Is(text, yes)) return true;
  }
  for (const char* no : {"false", "no", "off", "0"}) {
    if (Is(text, no)) return false;
  }
  return std::nullopt;
}

// Both bounds are included. The number must fill the whole text: for "50%" from_chars stops at the
// percent sign, so end falls short and nothing is returned. A number too large for int comes back
// as an error.
std::optional<int> ParseWhole(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  if (value < low || value > high) return {};
  return value;
}

// One key = value line applied to the settings; the problem with it, or empty.
std::string Apply(std::string_view key, std::string_view value, Settings& settings) {
  if (Is(key, "scale")) {
    settings.scale = ParseScale(value);
    // This tests whether a value is held, not whether it is nonzero: "auto" is held as 0 and
    // counts as a success.
    return settings.scale ? "" : "scale takes a whole number from 1 to 16, or auto";
  }
  // Each name is paired with the field it sets. The field is written only once its value has
  // parsed, so a bad line leaves what an earlier one set.
  for (auto [name, flag] :
       {std::pair{"fullscreen", &settings.fullScreen}, std::pair{"mute", &settings.mute},
        std::pair{"shake", &settings.shake}, std::pair{"show_fps", &settings.showFrameRate}}) {
    if (!Is(key, name)) continue;
    const auto on = ParseFlag(value);
    if (!on) return std::string(name) + " takes true or false";
    *flag = *on;
    return "";
  }
  if (Is(key, "language")) {
    const auto language = ParseLanguage(value);
    if (!language) return "language takes ja or en";
    settings.language = *language;
    return "";
  }
  if (Is(key, "flashes")) {
    if (Is(value, "full") || Is(value, "reduced")) {
      settings.reducedFlashes = Is(value, "reduced");
      return "";
    }
    return "flashes takes full or reduced";
  }
  if (Is(key, "look")) {
    const auto look = ParseLook(value);
    if (!look) return "look takes classic or enhanced";
    settings.look = *look;
    return "";
  }
  for (auto [name, volume] : {std::pair{"music_volume", &settings.musicVolume},
                              std::pair{"effects_volume", &settings.effectsVolume}}) {
    if (!Is(key, name)) continue;
    const auto level = ParseWhole(value, 0, 100);
    if (!level) return std::string(name) + " takes a whole number from 0 to 100";
    *volume = *level;
    return "";
  }
  for (const KeyedAction& action : kActions) {
    if (!Is(key, action.key)) continue;
    // The keys are gathered aside and reach the settings only when every name on the line is
    // accepted; one refused name leaves the action's earlier keys as they were. An empty value
    // skips the loop and so clears the action's extra keys.
    std::vector<ExtraKey> keys;
    while (!value.empty()) {
      const auto comma = value.find(',');
      const std::string_view name = Trim(value.substr(0, comma));
      // Without a comma the name was the whole rest, and the emptied value ends the loop. A comma
      // at the very end also leaves nothing, so "C," gives one key, while "C,,D" passes an empty
      // name to ChooseExtraKey.
      value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
      const KeyChoice choice = ChooseExtraKey(name, action.state, settings.extraKeys);
      if (!choice.key) return choice.problem;
      const ExtraKey extra{*choice.key, action.state};
      // A key named twice on the line is kept once, at its first place.
      if (std::find(keys.begin(), keys.end(), extra) == keys.end()) keys.push_back(extra);
    }
    // A later line for the same action replaces an earlier one.
    std::erase_if(settings.extraKeys, [&](const ExtraKey& e) { return e.state == action.state; });
    settings.extraKeys.insert(settings.extraKeys.end(), keys.begin(), keys.end());
    return "";
  }
  return "unknown key '" + std::string(key) + "'";
}

}  // namespace

std::optional<Look> ParseLook(std::string_view text) {
  if (Is(text, "classic")) return Look::Classic;
  if (Is(text, "enhanced")) return Look::Enhanced;
  return std::nullopt;
}

std::span<const KeyedAction> KeyedActions() {
  return kActions;
}

// Keys are compared exactly here, unlike in Apply, so they must be given in lower case. An action
// without extra keys and an unknown key both give empty text.
std::string SettingText(const Settings& settings, std::string_view key) {
  auto flag = [](bool on) { return std::string(on ? "true" : "false"); };
  if (key == "scale") {
    return !settings.scale ? "1" : *settings.scale == 0 ? "auto" : std::to_string(*settings.scale);
  }
  if (key == "fullscreen") return flag(settings.fullScreen);
  if (key == "music_volume") return std::to_string(settings.musicVolume);
  if (key == "effects_volume") return std::to_string(settings.effectsVolume);
  if (key == "mute") return flag(settings.mute);
  if (key == "look") return settings.look == Look::Classic ? "classic" : "enhanced";
  if (key == "shake") return flag(settings.shake);
  if (key == "show_fps") return flag(settings.showFrameRate);
  if (key == "language") return std::string(LanguageCode(settings.language));
  if (key == "flashes") return settings.reducedFlashes ? "reduced" : "full";
  std::string names;
  for (const KeyedAction& action : kActions) {
    if (key != action.key) continue;
    for (const ExtraKey& extra : settings.extraKeys) {
      if (extra.state != action.state) continue;
      // Apply splits at the comma and trims the blank after it, so the list has the form that it
      // reads.
      names += (names.empty() ? "" : ", ") + KeyName(extra.key);
    }
  }
  return names;
}

void SaveSettings(Storage& storage, const Settings& settings,
                  const std::vector<std::string>& keys) {
  SettingValues values;
  for (const std::string& key : keys)
    values.emplace_back(key, SettingText(settings, key));
  // The stored text is read at each save, so that lines outside keys are carried over. With
  // nothing stored the merge starts from empty text, and the result holds only the values asked
  // for.
  const std::string text = storage.Read(StoredItem::Settings).value_or("");
  storage.Write(StoredItem::Settings, SettingsWithValues(text, values));
}

std::optional<Language> ParseLanguage(std::string_view text) {
  if (Is(text, "ja")) return Language::Japanese;
  if (Is(text, "en")) return Language::English;
  return std::nullopt;
}

std::string_view LanguageCode(Language language) {
  return language == Language::English ? "en" : "ja";
}

std::optional<int> ParseScale(std::string_view text) {
  if (Is(text, "auto")) return 0;
  // The range begins at 1, so a written "0" is refused and 0 can come only from "auto".
  return ParseWhole(text, 1, 16);
}

ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  // An editor may begin the file with UTF-8's byte order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    // The last line may lack its break. Then end is npos, and end + 1 would wrap to 0 and yield
    // the same text again without end.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so that the number in a problem matches
    // the line in an editor.
    ++number;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    // Only the first = divides the line; further ones belong to the value.
    const auto equals = line.find('=');
    std::string problem =
        line.find('\0') != std::string_view::npos ? "the line holds a NUL byte"
        : equals == std::string_view::npos
            ? "not a key = value line"
            : Apply(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), parsed.settings);
    if (!problem.empty()) {
      parsed.problems.push_back("line " + std::to_string(number) + ": " + problem);
    }
  }
  return parsed;
}

Settings LoadSettings(Storage& storage) {
  try {
    const std::optional<std::string> text = storage.Read(StoredItem::Settings);
    if (!text) return {};
    ParsedSettings parsed = ParseSettings(*text);
    const std::string file = Printable(storage.Describe(StoredItem::Settings));
    // With 8 problems, 5 are printed one by one and the line after the loop counts the other 3.
    const size_t said = std::min(parsed.problems.size(), kProblemsSaid);
    for (size_t i = 0; i < said; ++i) {
      std::cerr << "zephyrion: " << file << ", " << Printable(parsed.problems[i])
                << " (left out)\n";
    }
    if (parsed.problems.size() > said) {
      std::cerr << "zephyrion: " << file << ", and " << parsed.problems.size() - said
                << " more lines left out\n";
    }
    return parsed.settings;
  } catch (const std::exception& e) {
    std::cerr << "zephyrion: the settings are not read (" << Printable(e.what()) << ")\n";
    return {};
  }
}

std::optional<std::string> LoadControllerMappings(Storage& storage) {
  // An empty result stands for missing mappings as well as for a failed read; only the failure
  // prints a message.
  try {
    return storage.Read(StoredItem::ControllerMappings);
  } catch (const std::exception& e) {
    std::cerr << "zephyrion: gamecontrollerdb.txt is not used (" << Printable(e.what()) << ")\n";
    return std::nullopt;
  }
}

}  // namespace zephyrion
