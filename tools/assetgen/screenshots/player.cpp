/*
 * Plays the game by holding buttons, one simulation step per tick. Orders such as FlyTo only store
 * a wish; Tick renews the guard, has Steering turn the wish into held buttons, and steps the
 * simulation. Start has to get a game going before the other orders make sense, and Save writes
 * the back surface as the latest step left it.
 */
#include "tools/assetgen/screenshots/player.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/surface.hpp"

namespace zephyrion::screenshots {
namespace {

constexpr double kPatrolRow = 400;     // the ship's centre while it patrols
constexpr double kPatrolCentre = 196;  // the middle of the playfield
constexpr double kPatrolReach = 150;
constexpr double kPatrolPeriod = 480;  // ticks for one sweep there and back
constexpr double kCloseEnough = 3;     // px from the target at which the ship stops
constexpr uint32_t kSeed = 1;

}  // namespace

Player::Player(const SceneRun& run)
    : sim_(std::make_unique<Simulation>(
          SimulationOptions{.dataDir = run.dataDir, .seed = kSeed, .look = run.look})) {
  if (sim_->Form().LoadFailed) {
    throw std::runtime_error("the game's files are not in " + run.dataDir.string());
  }
}

void Player::Start(int stageKey) {
  sim_->Step();
  InputStates key;
  key.Set(stageKey == 0 ? kFireButton : FunctionKeyButton(stageKey));
  sim_->Step({.held = key});
  if (stageKey == 0) sim_->Step();
  if (!State().Playing) throw std::runtime_error("no game started");
}

void Player::Guard(bool on) {
  guarded_ = on;
  // Tick only ever switches Collidable off, so ending the guard has to switch it on again.
  if (TPlayer* ship = Ship(); ship != nullptr && !on) ship->Collidable = true;
}

void Player::FlyTo(std::optional<double> x, std::optional<double> y, bool fire) {
  patrolling_ = false;
  targetX_ = x;
  targetY_ = y;
  fire_ = fire;
}

InputStates Player::Steering() {
  InputStates held;
  TPlayer* ship = Ship();
  if (ship == nullptr) return held;
  if (patrolling_) {
    // The phase comes from the simulation's slot count, not from when the patrol began. The target
    // is x 346 at slot 120 and x 46 at slot 360.
    const double phase = 2 * 3.14159265358979 * static_cast<double>(sim_->Slots()) / kPatrolPeriod;
    targetX_ = kPatrolCentre + kPatrolReach * std::sin(phase);
    targetY_ = kPatrolRow;
    fire_ = true;
  }
  if (fire_) held.Set(kFireButton);
  if (bomb_) held.Set(kBombButton);
  // A bomb is held for one tick only. Without a ship the early return skips this, so the request
  // waits for the next ship.
  bomb_ = false;
  const double cx = ship->X + ship->Width / 2.0, cy = ship->Y + ship->Height / 2.0;
  // An axis without a target is left alone. For target 196, a centre from 193 to 199 holds neither
  // side, which keeps the ship from jittering.
  if (targetX_ && *targetX_ < cx - kCloseEnough) held.Set(InputState::Left);
  if (targetX_ && *targetX_ > cx + kCloseEnough) held.Set(InputState::Right);
  if (targetY_ && *targetY_ < cy - kCloseEnough) held.Set(InputState::Up);
  if (targetY_ && *targetY_ > cy + kCloseEnough) held.Set(InputState::Down);
  return held;
}

void Player::Tick() {
  if (TPlayer* ship = Ship(); ship != nullptr && guarded_ && !ship->Dying) {
    ship->Alpha = 255;
    ship->Collidable = false;
  }
  sim_->Step({.held = Steering()});
  sim_->Host().TakeEvents();
}

void Player::Play(int ticks) {
  for (int i = 0; i < ticks; ++i)
    Tick();
}

void Player::PlayUntil(const std::function<bool()>& done, const std::string& what, int limit) {
  // The condition is tested before each tick, so one already met costs no ticks, and once more
  // after the last.
  for (int i = 0; i < limit && !done(); ++i)
    Tick();
  if (!done()) throw std::runtime_error("the game never came to " + what);
}

void Player::Save(const std::filesystem::path& file) const {
  sim_->Form().DXDraw.BackSurface().SavePng(file);
}

}  // namespace zephyrion::screenshots
