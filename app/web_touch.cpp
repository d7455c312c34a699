#include "app/web_touch.hpp"

#include <algorithm>
#include <cmath>

#include "app/main_form.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

// A tick at 60 a second, and how far the ship's speed takes it in one (Speed × ms × 0.06).
constexpr double kTickMs = 1000.0 / 60;
constexpr double kPixelsPerSpeedMs = 0.06;

}  // namespace

void TouchControls::Steer(bool down) {
  steering_ = down;
  if (down) touchedSinceRead_ = true;
}

void TouchControls::Drag(double dx, double dy) {
  if (!steering_) return;
  drag_.x += dx;
  drag_.y += dy;
}

void TouchControls::Hold(InputState state, bool down) {
  held_.Set(state, down);
  if (down) pressedSinceRead_.Set(state);
}

void TouchControls::AddTo(InputStates& states, const TForm1& form) {
  states.Merge(held_);
  states.Merge(pressedSinceRead_);
  pressedSinceRead_ = {};
  const bool down = steering_ || touchedSinceRead_;
  touchedSinceRead_ = false;
  if (!down) {
    firing_ = false;
    target_.reset();
    drag_ = {};
    return;
  }
  firing_ = !rapid_ || !firing_;
  if (firing_) states.Set(kFireButton);
  SteerShip(states, form);
}

void TouchControls::SteerShip(InputStates& states, const TForm1& form) {
  const TPlayer* ship = form.State.Playing && form.PlayerRef ? form.PlayerRef.get() : nullptr;
  if (ship == nullptr || ship->Dying) {
    // The next ship is steered from where it appears.
    target_.reset();
    drag_ = {};
    return;
  }
  if (!target_) target_ = Point{ship->X, ship->Y};
  // The ship cannot leave the playfield, nor can the point it heads for.
  target_->x = std::clamp(target_->x + drag_.x, 0.0,
                          static_cast<double>(form.State.ScreenWidth - ship->Width));
  target_->y = std::clamp(target_->y + drag_.y, 0.0,
                          static_cast<double>(form.State.ScreenHeight - ship->Height));
  drag_ = {};
  // Within half a step of the point the ship stops, or it would step to and fro about it.
  const double speed = states.Has(kFireButton) ? ship->Speed / 2.0 : ship->Speed;
  const double halfStep = std::abs(speed) * kTickMs * kPixelsPerSpeedMs / 2;
  const double dx = target_->x - ship->X;
  const double dy = target_->y - ship->Y;
  if (dx > halfStep) states.Set(InputState::Right);
  if (dx < -halfStep) states.Set(InputState::Left);
  if (dy > halfStep) states.Set(InputState::Down);
  if (dy < -halfStep) states.Set(InputState::Up);
}

}  // namespace zephyrion
