#include "platform/input.hpp"

#include "platform/host.hpp"

namespace zephyrion {

void TDXInput::Update() {
  host_.ReadInput(States, Joystick);
}

}  // namespace zephyrion
