/*
 * Compares successive readings to find new presses, and withholds them until a reading lacks them.
 */
#include "platform/held_input.hpp"

namespace zephyrion {

void HeldInput::Begin(const InputStates& held) {
  waiting_ = true;
  lastRead_ = held;
}

InputStates HeldInput::Waiting(const InputStates& read) {
  const InputStates pressed = read.Except(lastRead_);
  withheld_.Merge(pressed);
  withheld_ = withheld_.Common(read);
  lastRead_ = read;
  return pressed;
}

void HeldInput::Filter(InputStates& read) {
  // An input let go leaves the set here, so its next press gets through.
  withheld_ = withheld_.Common(read);
  read = read.Except(withheld_);
}

}  // namespace zephyrion
