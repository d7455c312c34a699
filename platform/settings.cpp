#include "platform/settings.hpp"

#include <strings.h>

#include <array>
#include <charconv>
#include <iostream>
#include <stdexcept>

#include "platform/key_bindings.hpp"
#include "platform/storage.hpp"

namespace zephyrion {
namespace {

struct Action {
  const char* key;
  InputState state;
};
constexpr std::array<Action, 8> kActions = {{
    {"up", InputState::Up},
    {"down", InputState::Down},
    {"left", InputState::Left},
    {"right", InputState::Right},
    {"fire", Button(1)},
    {"bomb", Button(2)},
    {"quit", Button(3)},
    {"pause", Button(10)},
}};

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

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

std::optional<int> ParseWhole(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  if (value < low || value > high) return {};
  return value;
}

// One key = value line applied to the settings; the problem with it, or empty.
std::string Apply(std::string_view key, std::string_view value, Settings& settings) {
  if (key == "scale") {
    settings.scale = ParseScale(value);
    return settings.scale ? "" : "scale takes a whole number from 1 to 16, or auto";
  }
  if (key == "fullscreen" || key == "mute" || key == "shake") {
    const auto flag = ParseFlag(value);
    if (!flag) return std::string(key) + " takes true or false";
    (key == "mute" ? settings.mute : key == "shake" ? settings.shake : settings.fullScreen) = *flag;
    return "";
  }
  if (key == "look") {
    const auto look = ParseLook(value);
    if (!look) return "look takes classic or enhanced";
    settings.look = *look;
    return "";
  }
  if (key == "music_volume" || key == "effects_volume") {
    const auto volume = ParseWhole(value, 0, 100);
    if (!volume) return std::string(key) + " takes a whole number from 0 to 100";
    (key == "music_volume" ? settings.musicVolume : settings.effectsVolume) = *volume;
    return "";
  }
  for (const Action& action : kActions) {
    if (key != action.key) continue;
    std::vector<ExtraKey> keys;
    while (!value.empty()) {
      const auto comma = value.find(',');
      const std::string_view name = Trim(value.substr(0, comma));
      value = comma == std::string_view::npos ? std::string_view{} : value.substr(comma + 1);
      const KeyChoice choice = ChooseExtraKey(name, action.state);
      if (!choice.key) return choice.problem;
      keys.push_back({*choice.key, action.state});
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

std::optional<int> ParseScale(std::string_view text) {
  if (text == "auto") return 0;
  return ParseWhole(text, 1, 16);
}

ParsedSettings ParseSettings(std::string_view text) {
  ParsedSettings parsed;
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++number;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const auto equals = line.find('=');
    std::string problem =
        equals == std::string_view::npos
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
    for (const std::string& problem : parsed.problems) {
      std::cerr << "zephyrion: " << storage.Describe(StoredItem::Settings) << ", " << problem
                << " (left out)\n";
    }
    return parsed.settings;
  } catch (const std::exception& e) {
    std::cerr << "zephyrion: the settings are not read (" << e.what() << ")\n";
    return {};
  }
}

std::optional<std::string> LoadControllerMappings(Storage& storage) {
  try {
    return storage.Read(StoredItem::ControllerMappings);
  } catch (const std::exception& e) {
    std::cerr << "zephyrion: gamecontrollerdb.txt is not used (" << e.what() << ")\n";
    return std::nullopt;
  }
}

}  // namespace zephyrion
