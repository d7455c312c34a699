// The window host's input devices: the keyboard, the first joystick, and any game
// controller that SDL knows. A joystick that SDL knows as a game controller is read
// through the controller's layout (left stick and d-pad move, south button fires, east
// button bombs, Start pauses) instead of by its raw button numbers.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_states.hpp"
#include "platform/settings.hpp"

union SDL_Event;
// SDL's own names, declared here so that the header needs no SDL include.
struct _SDL_Joystick;                                   // NOLINT(bugprone-reserved-identifier)
typedef struct _SDL_Joystick SDL_Joystick;              // NOLINT(bugprone-reserved-identifier)
struct _SDL_GameController;                             // NOLINT(bugprone-reserved-identifier)
typedef struct _SDL_GameController SDL_GameController;  // NOLINT(bugprone-reserved-identifier)

namespace zephyrion {

class SdlDevices {
 public:
  // The keyboard at once; joysticks and controllers once StartControllers is called.
  SdlDevices(std::vector<ExtraKey> extraKeys, std::optional<std::string> mappings);
  ~SdlDevices();
  SdlDevices(const SdlDevices&) = delete;
  SdlDevices& operator=(const SdlDevices&) = delete;

  // Adds the controller mappings (SDL's gamecontrollerdb.txt format) to those SDL knows
  // from itself and its environment, and opens whatever is plugged in already; once.
  // Looking through the machine's devices takes a few milliseconds.
  void StartControllers();

  // Keys, buttons and devices coming and going; returns whether the event was one.
  bool Handle(const SDL_Event& event);
  // What is held now, and whatever was pressed since the last read (so that a quick
  // tap is never lost).
  void Read(InputStates& states, JoystickPosition& joystick);
  // Forgets everything held, as when the window loses the focus.
  void ReleaseAll();
  // The keys the settings add, from the next key pressed on.
  void SetExtraKeys(std::vector<ExtraKey> keys) { extraKeys_ = std::move(keys); }

 private:
  void OpenDevices();
  void CloseDevice(int instanceId);

  std::vector<ExtraKey> extraKeys_;
  std::optional<std::string> mappings_;
  bool controllersStarted_ = false;
  std::map<int, InputStates> heldKeys_;  // by scancode: what each key held now turns on
  InputStates pressedSinceRead_;
  SDL_Joystick* joystick_ = nullptr;  // the first joystick that is no game controller
  std::vector<SDL_GameController*> controllers_;
};

}  // namespace zephyrion
