// The page's touch controls as the game's input states, which a game records and plays
// back as it does the keys'. A finger on the playfield fires while it is down (held, which
// slows the ship, or with rapid fire a press every other tick, which does not) and steers:
// the ship heads, in the game's own steps and at its own speed, for the point that the
// finger's drag leads to from where the ship stood as the finger went down. The bomb and
// pause buttons hold their states while they are touched. A touch that begins and ends
// between two readings still counts once.
#pragma once

#include <optional>

#include "platform/input_states.hpp"

namespace zephyrion {

class TForm1;

class TouchControls {
 public:
  // The steering finger went down or was lifted.
  void Steer(bool down);
  // The steering finger moved by so many of the playfield's pixels.
  void Drag(double dx, double dy);
  // A button of the page, held or let go.
  void Hold(InputState state, bool down);
  void SetRapidFire(bool rapid) { rapid_ = rapid; }

  // Adds what the fingers hold to a reading of the devices, steering the ship as the game
  // stands now.
  void AddTo(InputStates& states, const TForm1& form);

 private:
  struct Point {
    double x = 0;
    double y = 0;
  };
  void SteerShip(InputStates& states, const TForm1& form);

  bool steering_ = false;
  bool touchedSinceRead_ = false;
  bool rapid_ = false;
  bool firing_ = false;  // rapid fire's press in this reading
  Point drag_;           // the finger's movement not yet added to the target
  std::optional<Point> target_;
  InputStates held_;
  InputStates pressedSinceRead_;
};

}  // namespace zephyrion
