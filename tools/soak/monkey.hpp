// A restless, careless player for the soak: it holds random keys for a few frames at a
// time, bombs, pauses, clicks, lets the window lose the focus, wiggles the joystick and
// runs the display at random frame lengths. On the title it starts the next game with
// its start key.
#pragma once

#include <cstdint>
#include <random>

#include "platform/input_states.hpp"
#include "tools/sim/simulation.hpp"

namespace zephyrion::soak {

// What the player does before and during one frame slot.
struct MonkeyMove {
  SlotInput input;
  bool click = false;      // a click on the playfield before the slot
  bool focusLost = false;  // the window loses the focus before the slot
  bool focusBack = false;  // the window gets it back before the slot
};

class Monkey {
 public:
  // startKey 0 starts games with a press and release of fire, 1..7 with F1..F7.
  Monkey(uint32_t seed, int startKey);

  // playing: a game runs; paused: the game waits for a click.
  MonkeyMove Next(bool playing, bool paused);

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }
  bool Chance(int percentTimesTen) { return Uniform(0, 999) < percentTimesTen; }
  void NewHold();
  int32_t NextLag();
  MonkeyMove StartGame();

  enum class LagMode { Display, Fixed, Jitter };

  std::mt19937 random_;
  int startKey_;
  int startStep_ = 0;  // where the start key's press and release have got to
  InputStates held_;
  JoystickPosition joystick_;
  int holdLeft_ = 0;
  LagMode lagMode_ = LagMode::Display;
  int32_t fixedLag_ = 17;
  int displayFrame_ = 0;
  int unfocusedLeft_ = 0;
  int escLeft_ = 0;  // slots of play until the player gives up on this game and presses Esc
};

}  // namespace zephyrion::soak
