// The player's settings, settings.ini: one `key = value` a line; blank lines and lines
// starting with # or ; are skipped, and so is a byte order mark; keys and words are read
// without regard to case. A line with an unknown key, a bad value or a NUL byte is
// reported and left out (a few of them, then a count of the rest); the rest is used. The
// keys (packaging/settings.ini shows them all):
//   scale = 1..16 | auto       the window's enlargement
//   fullscreen = true | false  start in full screen
//   music_volume = 0..100, effects_volume = 0..100, mute = true | false
//   look = enhanced | classic  the game's picture and sounds with or without the effects
//   shake = true | false       the enhanced look shakes the picture when a bomb goes off
//   show_fps = true | false    the enhanced look shows the frame rate (the classic always);
//                              false by default
//   language = ja | en         the game's texts in Japanese, its own, or in English
//   flashes = full | reduced   the bomb's full-screen flash, or a fading veil at half strength
//   up, down, left, right, fire, bomb, pause, quit = key names, separated by commas:
//                              extra keys for the action, beside the game's own
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_states.hpp"
#include "platform/language.hpp"
#include "platform/look.hpp"

namespace zephyrion {

class Storage;

// A key the settings add to an action, beside the game's own keys.
struct ExtraKey {
  int32_t key;  // SDL's key code
  InputState state;
  friend bool operator==(const ExtraKey&, const ExtraKey&) = default;
};

struct Settings {
  std::optional<int> scale;  // 0: as many times as fit the display
  bool fullScreen = false;
  int musicVolume = 100;
  int effectsVolume = 100;
  bool mute = false;
  Look look = Look::Enhanced;
  bool shake = true;
  bool showFrameRate = false;
  Language language = Language::Japanese;
  bool reducedFlashes = false;
  std::vector<ExtraKey> extraKeys;
};

// "1".."16", or "auto" for 0.
std::optional<int> ParseScale(std::string_view text);

// The actions that take extra keys, by their key in the file: up, down, left, right, fire,
// bomb, pause, quit.
struct KeyedAction {
  const char* key;
  InputState state;
};
std::span<const KeyedAction> KeyedActions();

// A key's value as the settings hold it, as the file writes it ("auto", "true", "Left
// Ctrl, C").
std::string SettingText(const Settings& settings, std::string_view key);
// Writes the values of those keys into the stored settings file, keeping everything else
// of it. Throws std::runtime_error when it cannot be read or written.
void SaveSettings(Storage& storage, const Settings& settings, const std::vector<std::string>& keys);

struct ParsedSettings {
  Settings settings;
  std::vector<std::string> problems;  // "line 3: ...", one for each line left out
};
ParsedSettings ParseSettings(std::string_view text);

// The stored settings, each problem with them said on stderr; the defaults when there
// are none or they cannot be read.
Settings LoadSettings(Storage& storage);
// The stored controller mappings (SDL's gamecontrollerdb.txt); ones that cannot be read
// are said on stderr and left out.
std::optional<std::string> LoadControllerMappings(Storage& storage);

}  // namespace zephyrion
