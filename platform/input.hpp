// The input component: keyboard and joystick bound to the 36 input states.
#pragma once

#include "platform/input_states.hpp"

namespace zephyrion {

class Host;

class TDXInput {
 public:
  explicit TDXInput(Host& host) : host_(host) {}

  // Reads the devices; States and Joystick then hold what was read.
  void Update();

  InputStates States;
  JoystickPosition Joystick;

 private:
  Host& host_;
};

}  // namespace zephyrion
