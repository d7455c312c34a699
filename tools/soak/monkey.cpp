#include "tools/soak/monkey.hpp"

#include <array>

namespace zephyrion::soak {
namespace {

// Chances are in tenths of a percent, per frame slot or per new hold as noted.
constexpr int kClickPerSlot = 5;
constexpr int kFocusLossPerSlot = 1;
constexpr int kResumePerPausedSlot = 100;
constexpr int kFirePerHold = 750;
constexpr int kBombPerHold = 40;
constexpr int kPausePerHold = 8;
constexpr int kOtherKeyPerHold = 10;
constexpr int kJoystickPerHold = 100;
constexpr int kNewLagModePerHold = 200;
// How long the player sticks with one game before it quits with Esc, in frame slots.
constexpr int kShortestGame = 2'000;
constexpr int kLongestGame = 30'000;
constexpr int kEscSlots = 3;
// Esc again after this many slots if the game still runs (a pause swallowed the press).
constexpr int kEscAgain = 120;

// Keys that do nothing in a game but that a player may well hit: 7, 1, F2 and F1..F7.
constexpr std::array<int, 10> kIdleButtons = {7, 8, 9, 21, 22, 23, 24, 25, 26, 27};

}  // namespace

Monkey::Monkey(uint32_t seed, int startKey) : random_(seed), startKey_(startKey) {}

MonkeyMove Monkey::Next(bool playing, bool paused) {
  MonkeyMove move;
  if (!playing && !paused && unfocusedLeft_ == 0) {
    escLeft_ = 0;
    return StartGame();
  }
  startStep_ = 0;
  if (unfocusedLeft_ > 0) {
    move.focusBack = --unfocusedLeft_ == 0;
  } else if (paused) {
    move.click = Chance(kResumePerPausedSlot);
  } else {
    move.click = Chance(kClickPerSlot);
    if (Chance(kFocusLossPerSlot)) {
      move.focusLost = true;
      unfocusedLeft_ = Uniform(1, 120);
    }
    if (escLeft_ == 0) escLeft_ = Uniform(kShortestGame, kLongestGame);
    if (--escLeft_ == 0) {
      held_ = {};
      held_.Set(kQuitButton);
      holdLeft_ = kEscSlots;
      escLeft_ = kEscAgain;
    }
  }
  // Holds run out while paused too, so that a held Tab does not pause again and again.
  if (--holdLeft_ < 0) NewHold();
  move.input = {held_, joystick_, NextLag()};
  if (!playing) move.input.held.Set(kQuitButton, false);  // Esc on the title ends the program
  return move;
}

void Monkey::NewHold() {
  holdLeft_ = Uniform(1, 20);
  held_ = {};
  for (InputState direction :
       {InputState::Up, InputState::Down, InputState::Left, InputState::Right}) {
    held_.Set(direction, Uniform(0, 2) == 0);
  }
  held_.Set(kFireButton, Chance(kFirePerHold));
  held_.Set(kBombButton, Chance(kBombPerHold));
  held_.Set(kPauseButton, Chance(kPausePerHold));
  if (Chance(kOtherKeyPerHold)) {
    held_.Set(Button(kIdleButtons[Uniform(0, static_cast<int>(kIdleButtons.size()) - 1)]));
  }
  joystick_ = {};
  if (Chance(kJoystickPerHold)) joystick_ = {Uniform(-100, 100), Uniform(-100, 100)};
  if (Chance(kNewLagModePerHold)) {
    lagMode_ = static_cast<LagMode>(Uniform(0, 2));
    fixedLag_ = Uniform(1, 100);
  }
}

int32_t Monkey::NextLag() {
  switch (lagMode_) {
    case LagMode::Display:
      return Simulation::DefaultLag(++displayFrame_);
    case LagMode::Fixed:
      return fixedLag_;
    case LagMode::Jitter:
      return Uniform(1, 100);
  }
  return 17;
}

MonkeyMove Monkey::StartGame() {
  // A slot with nothing held, then the start key: F1..F7 for one slot, or fire pressed for
  // one slot and released in the next.
  MonkeyMove move;
  InputStates& held = move.input.held;
  const int step = startStep_++;
  if (step == 1) held.Set(startKey_ == 0 ? kFireButton : FunctionKeyButton(startKey_));
  if (step >= 2) startStep_ = 0;
  move.input.lag = NextLag();
  held_ = {};
  holdLeft_ = 0;
  return move;
}

}  // namespace zephyrion::soak
