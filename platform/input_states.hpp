// The 36 input states the game reads: four directions and 32 buttons.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>

namespace zephyrion {

enum class InputState : int {
  Up = 0,
  Down = 1,
  Left = 2,
  Right = 3,
  Button1 = 4,  // Button k is 3 + k
  Button32 = 35,
};

constexpr int kInputStateCount = 36;

constexpr InputState Button(int k) {
  return static_cast<InputState>(3 + k);
}

// The buttons the game reads, by what they do.
constexpr InputState kFireButton = InputState::Button1;  // Z, Space; held: move slowly
constexpr InputState kBombButton = Button(2);            // X, Enter
constexpr InputState kQuitButton = Button(3);            // Esc
constexpr InputState kPauseButton = Button(10);          // Tab
// The state that the function key Fk (1..7) turns on: the stage select of the title.
constexpr InputState FunctionKeyButton(int k) {
  return Button(20 + k);
}

class InputStates {
 public:
  bool Has(InputState s) const { return bits_.test(static_cast<int>(s)); }
  void Set(InputState s, bool on = true) { bits_.set(static_cast<int>(s), on); }
  void Merge(const InputStates& other) { bits_ |= other.bits_; }
  // The states of this set that the other has too, or does not have.
  InputStates Common(const InputStates& other) const { return With(bits_ & other.bits_); }
  InputStates Except(const InputStates& other) const { return With(bits_ & ~other.bits_); }
  bool Empty() const { return bits_.none(); }
  unsigned long long Bits() const { return bits_.to_ullong(); }
  static InputStates FromBits(unsigned long long bits);
  friend bool operator==(const InputStates&, const InputStates&) = default;

 private:
  static InputStates With(std::bitset<kInputStateCount> bits) {
    InputStates s;
    s.bits_ = bits;
    return s;
  }

  std::bitset<kInputStateCount> bits_;
};

// "Up", "Down", "Left", "Right", "Button1" … "Button32".
std::string InputStateName(InputState s);
std::optional<InputState> InputStateFromName(std::string_view name);

// The raw joystick position, each axis -100..100 (0 inside the dead zone).
struct JoystickPosition {
  int x = 0;
  int y = 0;
  friend bool operator==(const JoystickPosition&, const JoystickPosition&) = default;
};

// What the joystick's axes and buttons turn on: x below 0 Left, above 0 Right, y below 0
// Up, above 0 Down, button k (1..32) Button k.
InputStates JoystickStates(JoystickPosition position, unsigned buttons);

// Scales a raw axis reading (-32768..32767) to -100..100 with a dead zone of half the
// half-range around the centre; outside it the axis ramps from 0 to 100.
int ScaleJoystickAxis(int raw);

}  // namespace zephyrion
