/*
 * Converts input states to and from bit masks and names, and turns joystick readings into states.
 * JoystickStates looks only at the sign of each axis, so the dead zone in ScaleJoystickAxis
 * decides how far a stick must move before a direction turns on.
 */
#include "platform/input_states.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace zephyrion {

InputStates InputStates::FromBits(unsigned long long bits) {
  InputStates s;
  s.bits_ = std::bitset<kInputStateCount>(bits);
  return s;
}

std::string InputStateName(InputState s) {
  switch (s) {
    case InputState::Up:
      return "Up";
    case InputState::Down:
      return "Down";
    case InputState::Left:
      return "Left";
    case InputState::Right:
      return "Right";
    default:
      // Button1 has the value 4, so 4 - 3 gives "Button1".
      return "Button" + std::to_string(static_cast<int>(s) - 3);
  }
}

std::optional<InputState> InputStateFromName(std::string_view name) {
  for (int i = 0; i < 4; ++i) {
    if (name == InputStateName(static_cast<InputState>(i))) return static_cast<InputState>(i);
  }
  constexpr std::string_view kButton = "Button";
  if (!name.starts_with(kButton)) return std::nullopt;
  const std::string_view digits = name.substr(kButton.size());
  // Refusing a leading zero leaves one spelling for each button: "Button1" is read, "Button01" is
  // not.
  if (digits.empty() || digits.size() > 2 || digits[0] == '0') return std::nullopt;
  int k = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
  // The check of end refuses trailing characters, as in "Button1x", where from_chars succeeds but
  // stops early.
  if (error != std::errc() || end != digits.data() + digits.size() || k < 1 || k > 32) {
    return std::nullopt;
  }
  return Button(k);
}

InputStates JoystickStates(JoystickPosition position, unsigned buttons) {
  InputStates s;
  if (position.x < 0) s.Set(InputState::Left);
  if (position.x > 0) s.Set(InputState::Right);
  if (position.y < 0) s.Set(InputState::Up);
  if (position.y > 0) s.Set(InputState::Down);
  for (int k = 1; k <= 32; ++k) {
    if (buttons & (1u << (k - 1))) s.Set(Button(k));
  }
  return s;
}

int ScaleJoystickAxis(int raw) {
  const int scaled = std::clamp(raw, -32767, 32767) * 100 / 32767;  // -100..100
  constexpr int kDeadZone = 50;
  if (scaled > -kDeadZone && scaled < kDeadZone) return 0;
  // Stretches what lies beyond the dead zone back to 0..100. A raw 20000 scales to 61, and (61 -
  // 50) * 100 / 50 gives 22.
  const int beyond = (std::abs(scaled) - kDeadZone) * 100 / (100 - kDeadZone);
  return scaled < 0 ? -beyond : beyond;
}

}  // namespace zephyrion
