/*
 * Turns SDL's events and polled device state into the input states and stick position the game
 * reads. Handle keeps two records: what each held key turns on, and all that was pressed since the
 * last read. Read merges both with the current axes and buttons of the open devices, then empties
 * the second. Plugging and unplugging go through OpenDevices, which can run repeatedly because it
 * skips what is already open.
 */
#include "platform/sdl_devices.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>

#include "platform/formats/utf8_text.hpp"
#include "platform/key_bindings.hpp"

namespace zephyrion {
namespace {

struct ControllerBinding {
  SDL_GameControllerButton button;
  InputState state;
};
const std::array<ControllerBinding, 7> kControllerButtons = {{
    {SDL_CONTROLLER_BUTTON_DPAD_UP, InputState::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, InputState::Down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, InputState::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, InputState::Right},
    {SDL_CONTROLLER_BUTTON_A, Button(1)},  // south: fire
    {SDL_CONTROLLER_BUTTON_B, Button(2)},  // east: bomb
    {SDL_CONTROLLER_BUTTON_START, Button(10)},
}};

InputStates StatesOfControllerButton(uint8_t button) {
  InputStates states;
  for (const ControllerBinding& b : kControllerButtons) {
    if (b.button == button) states.Set(b.state);
  }
  return states;
}

// The position with the larger deflection: two sticks never add up.
JoystickPosition Stronger(JoystickPosition a, JoystickPosition b) {
  // Compares the sums of the absolute axes: (600, 0) against (400, 300) is 600 to 700, so b is
  // returned. A tie keeps a.
  return std::abs(b.x) + std::abs(b.y) > std::abs(a.x) + std::abs(a.y) ? b : a;
}

}  // namespace

SdlDevices::SdlDevices(std::vector<ExtraKey> extraKeys, std::optional<std::string> mappings)
    : extraKeys_(std::move(extraKeys)), mappings_(std::move(mappings)) {}

void SdlDevices::StartControllers() {
  // The host calls this on every frame; only the first call gets past here.
  if (controllersStarted_) return;
  controllersStarted_ = true;
  SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  if (mappings_ && !mappings_->empty()) {
    // SDL reads straight from the string's memory without copying it, so mappings_ may be dropped
    // only after the load. The 1 below makes SDL close the source itself.
    SDL_RWops* source = SDL_RWFromConstMem(mappings_->data(), static_cast<int>(mappings_->size()));
    if (SDL_GameControllerAddMappingsFromRW(source, 1) < 0) {
      std::cerr << "zephyrion: gamecontrollerdb.txt is not used (" << Printable(SDL_GetError())
                << ")\n";
    }
  }
  mappings_.reset();
  OpenDevices();
}

SdlDevices::~SdlDevices() {
  if (!controllersStarted_) return;
  for (SDL_GameController* c : controllers_)
    SDL_GameControllerClose(c);
  if (joystick_) SDL_JoystickClose(joystick_);
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

void SdlDevices::OpenDevices() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // The index i shifts as devices come and go; the instance id stays with a device while it is
    // plugged in, so open controllers are recognised by it.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    if (SDL_IsGameController(i)) {
      const bool open = std::any_of(controllers_.begin(), controllers_.end(), [id](auto* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
      });
      if (!open) {
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
      }
    } else if (joystick_ == nullptr) {
      joystick_ = SDL_JoystickOpen(i);
    }
  }
}

void SdlDevices::CloseDevice(int instanceId) {
  if (joystick_ && SDL_JoystickInstanceID(joystick_) == instanceId) {
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
  }
  // SDL announces a controller's removal both as a joystick's and as a controller's; the second
  // pass finds nothing left to close.
  std::erase_if(controllers_, [instanceId](SDL_GameController* c) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != instanceId) return false;
    SDL_GameControllerClose(c);
    return true;
  });
  OpenDevices();  // another joystick may take the place of the one that went
}

bool SdlDevices::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      // A repeat must not count as a new press, nor bring back a key that ReleaseAll has
      // forgotten.
      if (event.key.repeat) return true;
      InputStates states;
      for (InputState s : StatesOfKey(event.key.keysym.sym, event.key.keysym.scancode, extraKeys_))
        states.Set(s);
      // The states are fixed at the press, so a later change of the extra keys cannot leave this
      // key stuck: its release erases the entry by scancode.
      heldKeys_[event.key.keysym.scancode] = states;
      pressedSinceRead_.Merge(states);
      return true;
    }
    case SDL_KEYUP:
      heldKeys_.erase(event.key.keysym.scancode);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      pressedSinceRead_.Merge(StatesOfControllerButton(event.cbutton.button));
      return true;
    case SDL_JOYDEVICEADDED:
    case SDL_CONTROLLERDEVICEADDED:
      OpenDevices();
      return true;
    case SDL_JOYDEVICEREMOVED:
      CloseDevice(event.jdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseDevice(event.cdevice.which);
      return true;
    default:
      return false;
  }
}

void SdlDevices::Read(InputStates& states, JoystickPosition& joystick) {
  // A key pressed and released between two reads is gone from heldKeys_ but still reported once
  // from here.
  states = pressedSinceRead_;
  pressedSinceRead_ = {};
  joystick = {};
  for (const auto& [scancode, keyStates] : heldKeys_)
    states.Merge(keyStates);
  if (joystick_) {
    joystick = {ScaleJoystickAxis(SDL_JoystickGetAxis(joystick_, 0)),
                ScaleJoystickAxis(SDL_JoystickGetAxis(joystick_, 1))};
    unsigned buttons = 0;
    // The mask has 32 bits, and a shift by 32 or more would be undefined. Button 3 sets bit 3,
    // value 8.
    const int count = std::min(SDL_JoystickNumButtons(joystick_), 32);
    for (int b = 0; b < count; ++b) {
      if (SDL_JoystickGetButton(joystick_, b)) buttons |= 1u << b;
    }
    states.Merge(JoystickStates(joystick, buttons));
  }
  for (SDL_GameController* c : controllers_) {
    const JoystickPosition stick{
        ScaleJoystickAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
        ScaleJoystickAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY))};
    // No button mask here: a controller's buttons go through kControllerButtons below.
    states.Merge(JoystickStates(stick, 0));
    joystick = Stronger(joystick, stick);
    for (const ControllerBinding& b : kControllerButtons) {
      if (SDL_GameControllerGetButton(c, b.button)) states.Set(b.state);
    }
  }
}

void SdlDevices::ReleaseAll() {
  // A key still physically down stays silent until it is pressed anew, while sticks and buttons
  // are polled and show again at the next Read.
  heldKeys_.clear();
  pressedSinceRead_ = {};
}

}  // namespace zephyrion
