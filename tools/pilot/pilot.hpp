// The pilot: plays the real game towards a goal by looking ahead. Every few ticks it
// tries each way to steer in copies of the running game, a little into the future, and
// keeps the one that survives (or, while it is told to lose ships, the one that loses
// one soonest) and sits best under its target, tapping fire all the while.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_states.hpp"

namespace zephyrion {

class Simulation;
class TForm1;

// A game-state field or form counter (by its trace name) that reaches a value.
struct PilotGoal {
  std::string field;
  double value = 0;
  // Throws std::runtime_error for a field that does not exist.
  bool Reached(const TForm1& form) const;
};

struct PilotOptions {
  PilotGoal goal;
  int64_t tail = 0;              // ticks played on after the goal
  int64_t lastTick = 0;          // gives up after this tick
  int64_t quietUntil = 0;        // no fire up to this tick
  int lose = 0;                  // loses ships on purpose while fewer are lost and two are in stock
  std::vector<std::string> aim;  // classes aimed at before all others
  std::vector<std::string> avoid;  // classes never aimed at
  double row = 380;                // the ship's preferred top
  double ceiling = 0;              // the ship never steers up above this top
  int step = 6;                    // ticks between two decisions
  int lookahead = 36;              // ticks looked ahead beyond a decision
  int jobs = 6;                    // trials run at once
};

class Pilot {
 public:
  Pilot(Simulation& sim, PilotOptions options);

  // Plays from the simulation's next tick on; false when the goal was not reached.
  bool Fly();
  // The input of every tick played, from the first.
  const std::vector<InputStates>& Played() const { return played_; }

 private:
  struct Move {
    int dx = 0, dy = 0;
    bool bomb = false;
  };
  struct Trial {
    Move first, then;
  };

  Move Choose();
  std::vector<double> Values(const std::vector<Trial>& trials);
  double Play(const Trial& trial);
  double Value(int64_t scoreBefore, int lostAfter) const;
  InputStates Held(const Move& move, int tickOfMove) const;
  void Tick(const InputStates& held);
  double TargetX() const;
  void Report() const;

  Simulation& sim_;
  PilotOptions options_;
  bool losing_ = false;
  std::vector<InputStates> played_;
};

}  // namespace zephyrion
