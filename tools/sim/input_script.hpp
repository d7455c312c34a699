// The simulator's input script: one command a line, `#` starts a comment, ticks count
// from 1, `A-B` is an inclusive range, `A-B/N` every Nth tick of it from A on (a tapped
// button) and a single number one tick.
//
//   hold A-B STATE[,STATE...]   those input states are held during those ticks
//   joy A-B X Y                 the joystick's position (-100..100 each)
//   lag A-B MS                  the LagCount of those ticks
//   click A                     a click on the playfield just before tick A
//   focus A off|on              the window loses / regains the focus just before tick A
//   set A FIELD VALUE           sets a game-state field or form counter before tick A
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_states.hpp"

namespace zephyrion {

// A malformed line: what is wrong and on which line.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& reason)
      : std::runtime_error("line " + std::to_string(line) + ": " + reason), line_(line) {}
  int Line() const { return line_; }

 private:
  int line_;
};

struct TickRange {
  int64_t first = 0, last = 0;
  int64_t step = 1;
  bool Covers(int64_t tick) const {
    return tick >= first && tick <= last && (tick - first) % step == 0;
  }
};

// Something that happens just before a tick, in the order the script gives.
struct ScriptAction {
  enum class Kind { Click, FocusOn, FocusOff, Set };
  Kind kind;
  int64_t tick;
  std::string field;  // Set
  double value = 0;   // Set
};

struct InputScript {
  struct Hold {
    TickRange ticks;
    InputStates states;
  };
  struct Joy {
    TickRange ticks;
    JoystickPosition position;
  };
  struct Lag {
    TickRange ticks;
    int32_t ms;
  };
  std::vector<Hold> holds;
  std::vector<Joy> joys;
  std::vector<Lag> lags;
  std::vector<ScriptAction> actions;

  // What the script says for one tick; later lines win where ranges overlap.
  InputStates HeldAt(int64_t tick) const;
  JoystickPosition JoystickAt(int64_t tick) const;
  std::optional<int32_t> LagAt(int64_t tick) const;
  std::vector<const ScriptAction*> ActionsBefore(int64_t tick) const;
};

// Says what is wrong with `set FIELD VALUE`, or nothing when it is fine.
using FieldCheck = std::function<std::string(std::string_view field, double value)>;

// Throws ScriptError for the first malformed line.
InputScript ParseInputScript(std::string_view text, const FieldCheck& checkField);

}  // namespace zephyrion
