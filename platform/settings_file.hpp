// settings.ini written back by the game (the options): every line stays as the player left
// it, comments, unknown keys and the order of lines included. Only the values asked for are
// rewritten, in the last line of their key (the one that counts); a key that the file lacks
// is added at its end.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zephyrion {

using SettingValues = std::vector<std::pair<std::string, std::string>>;  // key, value

std::string SettingsWithValues(std::string_view text, const SettingValues& values);

}  // namespace zephyrion
