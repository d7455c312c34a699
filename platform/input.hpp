// The input component: keyboard and joystick bound to the 36 input states.
#pragma once

#include <functional>

#include "platform/input_states.hpp"

namespace zephyrion {

class Host;

class TDXInput {
 public:
  explicit TDXInput(Host& host) : host_(host) {}

  // Reads the devices (or the Source); States and Joystick then hold what was read.
  void Update();

  InputStates States;
  JoystickPosition Joystick;

  // When set, Update reads from here instead of the devices (a replay).
  std::function<void(InputStates&, JoystickPosition&)> Source;

 private:
  Host& host_;
};

}  // namespace zephyrion
