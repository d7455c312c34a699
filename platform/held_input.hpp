// What the devices read while the game takes no input: paused, or behind a screen of its
// own (the options). Nothing pressed then reaches the game: a key or button pressed while
// the game waits reads released until it has been let go, while what was held before the
// wait goes on reading held.
#pragma once

#include "platform/input_states.hpp"

namespace zephyrion {

class HeldInput {
 public:
  // The game stops taking input; `held` is what the devices read now.
  void Begin(const InputStates& held);
  // One reading of the devices while the game waits; returns what was pressed since the
  // reading before, which the game will not see.
  InputStates Waiting(const InputStates& read);
  // The game takes input again.
  void End() { waiting_ = false; }
  bool Active() const { return waiting_; }

  // A reading for the game: whatever was pressed while it waited, and is still held, reads
  // released.
  void Filter(InputStates& read);

 private:
  bool waiting_ = false;
  InputStates lastRead_;  // the reading before, while waiting
  InputStates withheld_;  // pressed while waiting and not let go since
};

}  // namespace zephyrion
