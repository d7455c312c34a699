// The keys of the input states: up to three keys a state, F2 on both Button9 and
// Button22. Only the window host reads keys.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/input_states.hpp"

namespace zephyrion {

// The states a key turns on (none for an unbound key).
std::vector<InputState> StatesOfKey(SDL_Keycode key, SDL_Scancode scancode);

}  // namespace zephyrion
