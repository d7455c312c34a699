/*
 * Fills States and Joystick from Source when one is set, otherwise from the host.
 */
#include "platform/input.hpp"

#include "platform/host.hpp"

namespace zephyrion {

void TDXInput::Update() {
  if (Source) {
    Source(States, Joystick);
  } else {
    host_.ReadInput(States, Joystick);
  }
}

}  // namespace zephyrion
