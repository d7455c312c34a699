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
#include "platform/key_names.hpp"
#include "platform/settings.hpp"

namespace zephyrion {

// The states a key turns on (none for an unbound key): the game's own bindings, then
// the extra keys.
std::vector<InputState> StatesOfKey(SDL_Keycode key, SDL_Scancode scancode,
                                    const std::vector<ExtraKey>& extra = {});

}  // namespace zephyrion
