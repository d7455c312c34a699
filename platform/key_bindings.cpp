/*
 * Maps SDL keys to input states through a fixed table plus the player's extra keys. StatesOfKey
 * does the lookup for a key, and ChooseExtraKey uses the same lookup to find conflicts before it
 * accepts a new key. GameKeyNames reads the table the other way, from a state to the names of its
 * keys.
 */
#include "platform/key_bindings.hpp"

#include <algorithm>
#include <array>

namespace zephyrion {
namespace {

struct Binding {
  InputState state;
  // Slots left out of an initialiser are zero, which is SDLK_UNKNOWN; code that walks the keys
  // must skip them.
  std::array<SDL_Keycode, 3> keys;
};

// Letters, digits and named keys follow the keyboard layout, as the keys' labels do.
const std::array<Binding, 18> kBindings = {{
    {InputState::Up, {SDLK_k, SDLK_UP, SDLK_KP_8}},
    {InputState::Down, {SDLK_j, SDLK_DOWN, SDLK_KP_2}},
    {InputState::Left, {SDLK_h, SDLK_LEFT, SDLK_KP_4}},
    {InputState::Right, {SDLK_l, SDLK_RIGHT, SDLK_KP_6}},
    {Button(1), {SDLK_z, SDLK_SPACE}},
    {Button(2), {SDLK_x, SDLK_RETURN, SDLK_KP_ENTER}},
    {Button(3), {SDLK_ESCAPE}},
    {Button(7), {SDLK_7}},
    {Button(8), {SDLK_1}},
    {Button(9), {SDLK_F2}},
    {Button(10), {SDLK_TAB}},
    {Button(21), {SDLK_F1}},
    {Button(22), {SDLK_F2}},
    {Button(23), {SDLK_F3}},
    {Button(24), {SDLK_F4}},
    {Button(25), {SDLK_F5}},
    {Button(26), {SDLK_F6}},
    {Button(27), {SDLK_F7}},
}};

// The keypad's digits move the ship whether Num Lock is on or not.
SDL_Keycode KeypadDigit(SDL_Scancode scancode) {
  // The scancode names the physical key, so it stays the same when Num Lock changes the keycode.
  switch (scancode) {
    case SDL_SCANCODE_KP_8:
      return SDLK_KP_8;
    case SDL_SCANCODE_KP_2:
      return SDLK_KP_2;
    case SDL_SCANCODE_KP_4:
      return SDLK_KP_4;
    case SDL_SCANCODE_KP_6:
      return SDLK_KP_6;
    default:
      return SDLK_UNKNOWN;
  }
}

}  // namespace

// States come in table order, so F2 gives Button9 and then Button22, followed by those of the
// extra keys.
std::vector<InputState> StatesOfKey(SDL_Keycode key, SDL_Scancode scancode,
                                    const std::vector<ExtraKey>& extra) {
  const SDL_Keycode keypad = KeypadDigit(scancode);
  if (keypad != SDLK_UNKNOWN) key = keypad;
  std::vector<InputState> states;
  for (const Binding& binding : kBindings) {
    for (SDL_Keycode bound : binding.keys) {
      // Without the first test an unknown key would match the unused slots and turn on many states
      // at once.
      if (bound != SDLK_UNKNOWN && bound == key) states.push_back(binding.state);
    }
  }
  for (const ExtraKey& e : extra) {
    // An extra key that repeats a binding adds nothing, so a state appears once in the result.
    if (e.key == key && std::find(states.begin(), states.end(), e.state) == states.end()) {
      states.push_back(e.state);
    }
  }
  return states;
}

std::string KeyName(int32_t key) {
  // SDL may reuse the returned buffer on its next call, so the name is copied into a string at
  // once.
  return SDL_GetKeyName(key);
}

std::vector<std::string> GameKeyNames(InputState state) {
  std::vector<std::string> names;
  for (const Binding& binding : kBindings) {
    if (binding.state != state) continue;
    for (SDL_Keycode key : binding.keys) {
      if (key != SDLK_UNKNOWN) names.push_back(KeyName(key));
    }
  }
  return names;
}

KeyChoice ChooseExtraKey(std::string_view name, InputState action,
                         const std::vector<ExtraKey>& extra) {
  using Refusal = KeyChoice::Refusal;
  // SDL needs a terminated string, which a string_view does not promise.
  const std::string text(name);
  auto refused = [&text](Refusal refusal, const char* why) {
    return KeyChoice{std::nullopt, "'" + text + "' " + why, refusal};
  };
  const SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
  if (key == SDLK_UNKNOWN) return refused(Refusal::NoSuchKey, "is no key name of SDL");
  if (key == SDLK_F11 || key == SDLK_m) {
    return refused(Refusal::Kept, "is kept for full screen and sound");
  }
  if (key == SDLK_o || key == SDLK_r || key == SDLK_p) {
    return refused(Refusal::Kept, "is kept for the options, the replays and practice");
  }
  // The key is looked up with its scancode, so keypad digits are treated as in StatesOfKey. A key
  // that already works this same action is accepted. F2 is refused even for Button9, because it
  // also works Button22.
  for (InputState bound : StatesOfKey(key, SDL_GetScancodeFromKey(key), extra)) {
    if (bound != action) return refused(Refusal::Taken, "already works another action");
  }
  return {key, {}, Refusal::None};
}

}  // namespace zephyrion
