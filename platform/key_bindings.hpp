// The keys of the input states: up to three keys a state, F2 on both Button9 and
// Button22, and the extra keys that the player's settings add. Only the window host
// reads keys.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_states.hpp"
#include "platform/settings.hpp"

namespace zephyrion {

// The states a key turns on (none for an unbound key): the game's own bindings, then
// the extra keys.
std::vector<InputState> StatesOfKey(SDL_Keycode key, SDL_Scancode scancode,
                                    const std::vector<ExtraKey>& extra = {});

// The key of one of SDL's key names ("W", "Left Ctrl", "Keypad 5"), without regard to
// case; or what stands against binding it: no such key, a key the window keeps for
// itself (F11, M), or a key that already works another action.
struct KeyChoice {
  std::optional<SDL_Keycode> key;
  std::string problem;
};
KeyChoice ChooseExtraKey(std::string_view name, InputState action);

}  // namespace zephyrion
