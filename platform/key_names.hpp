// The keys that the player may add to the game's actions, by SDL's names: what the settings
// and the options need of the keyboard, without SDL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_states.hpp"
#include "platform/settings.hpp"

namespace zephyrion {

// The key of one of SDL's key names ("W", "Left Ctrl", "Keypad 5"), without regard to
// case; or what stands against binding it: no such key, a key the window keeps for
// itself (F11, M, O, R, P), or a key that already works another action, of the game's own or
// among the extra keys given.
struct KeyChoice {
  enum class Refusal { None, NoSuchKey, Kept, Taken };
  std::optional<int32_t> key;  // SDL's key code
  std::string problem;
  Refusal refusal = Refusal::None;
};
KeyChoice ChooseExtraKey(std::string_view name, InputState action,
                         const std::vector<ExtraKey>& extra = {});

// SDL's name of a key ("Left Ctrl").
std::string KeyName(int32_t key);
// The names of the game's own keys of a state ("K", "Up", "Keypad 8").
std::vector<std::string> GameKeyNames(InputState state);

}  // namespace zephyrion
