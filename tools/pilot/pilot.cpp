#include "tools/pilot/pilot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <stdexcept>

#include "app/main_form.hpp"
#include "tools/pilot/forked_trials.hpp"
#include "tools/sim/game_fields.hpp"
#include "tools/sim/simulation.hpp"
#include "tools/sim/sprite_query.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

// Values of a trial: reaching the goal beats everything, losing a ship (when it is not
// wanted) is worst; the sooner the goal and the later the loss, the better.
constexpr double kGoal = 1e8;
constexpr double kLoss = 1e9;
constexpr double kPerTick = 1e6;
// No target: the ship only keeps its row.
constexpr double kNoTarget = std::numeric_limits<double>::quiet_NaN();

double Centre(const TSprite& s) {
  return s.AbsoluteX() + s.Width / 2.0;
}

}  // namespace

bool PilotGoal::Reached(const TForm1& form) const {
  for (const auto& json : {GameStateJson(form), FormJson(form)}) {
    if (!json.contains(field)) continue;
    const auto& now = json[field];
    if (now.is_boolean()) return (now.get<bool>() ? 1.0 : 0.0) == value;
    if (now.is_number()) return now.get<double>() == value;
    throw std::runtime_error(field + " is no number or flag");
  }
  throw std::runtime_error("there is no field " + field);
}

Pilot::Pilot(Simulation& sim, PilotOptions options) : sim_(sim), options_(std::move(options)) {}

bool Pilot::Fly() {
  int64_t reachedAt = -1;
  while (!sim_.Closed() && sim_.Slots() < options_.lastTick) {
    const Move move = Choose();
    for (int i = 0; i < options_.step && !sim_.Closed(); ++i) {
      const InputStates held = Held(move, i);
      played_.push_back(held);
      Tick(held);
      if (sim_.Slots() % 300 == 0) Report();
      if (reachedAt < 0 && options_.goal.Reached(sim_.Form())) {
        reachedAt = sim_.Slots();
        std::cerr << "the goal at tick " << reachedAt << '\n';
      }
      if (reachedAt >= 0 && sim_.Slots() >= reachedAt + options_.tail) return true;
    }
  }
  return reachedAt >= 0;
}

void Pilot::Report() const {
  const GameState& s = sim_.Form().State;
  std::cerr << "tick " << sim_.Slots() << ": stage " << int{s.Stage} << ", progress "
            << s.StageProgress << ", score " << s.Score << ", ships in stock " << int{s.Lives}
            << ", lost " << int{s.MissCount} << '\n';
}

void Pilot::Tick(const InputStates& held) {
  sim_.Step({.held = held});
  sim_.Host().TakeEvents();  // nobody reads them; they would only pile up
}

InputStates Pilot::Held(const Move& move, int tickOfMove) const {
  InputStates held;
  if (move.dx < 0) held.Set(InputState::Left);
  if (move.dx > 0) held.Set(InputState::Right);
  if (move.dy < 0) held.Set(InputState::Up);
  if (move.dy > 0) held.Set(InputState::Down);
  if (move.bomb && tickOfMove == 0) held.Set(Button(2));
  const int64_t tick = sim_.Slots() + 1;
  if (tick > options_.quietUntil && tick % 2 == 0) held.Set(Button(1));  // fire, tapped
  return held;
}

// The centre of the target: a class to aim at first, else the sturdiest object (a
// boss or a big enemy), else the lowest enemy on the playfield.
double Pilot::TargetX() const {
  const TSprite* best = nullptr;
  int bestRank = 0;
  for (const TSprite* s : SpritesOf<TSprite>(sim_.Form().DXSpriteEngine)) {
    if (!s->Collidable || s->Dead()) continue;
    const std::string name = s->ClassName();
    if (name == "TPlayer" || name.find("Shot") != std::string::npos) continue;
    if (std::ranges::find(options_.avoid, name) != options_.avoid.end()) continue;
    int rank = s->Z() >= 0 ? 2 : 1;
    if (std::ranges::find(options_.aim, name) != options_.aim.end()) rank = 3;
    if (rank > bestRank || (rank == bestRank && s->AbsoluteY() > best->AbsoluteY())) {
      best = s;
      bestRank = rank;
    }
  }
  return best ? Centre(*best) : kNoTarget;
}

double Pilot::Value(int64_t scoreBefore, int lostAfter) const {
  const TForm1& form = sim_.Form();
  const TPlayer* ship = form.PlayerRef.get();
  const double target = TargetX();
  const double offTarget = ship && !std::isnan(target) ? std::fabs(Centre(*ship) - target) : 0;
  if (losing_) {
    if (lostAfter >= 0) return kLoss - lostAfter * kPerTick;
    return -offTarget - (ship ? std::fabs(ship->Y - 100) : 0);  // up among the enemies
  }
  if (lostAfter >= 0) return -kLoss + lostAfter * kPerTick;
  const double offRow = ship ? std::fabs(ship->Y - options_.row) : 0;
  return static_cast<double>(form.State.Score - scoreBefore) - 2 * offTarget - 0.5 * offRow;
}

// Runs in a child: plays the trial and says what it is worth.
double Pilot::Play(const Trial& trial) {
  const TForm1& form = sim_.Form();
  const int64_t scoreBefore = form.State.Score;
  const auto lostBefore = form.State.MissCount;
  const TPlayer* ship = form.PlayerRef.get();
  const int ticks = options_.step + options_.lookahead;
  for (int i = 0; i < ticks && !sim_.Closed(); ++i) {
    Tick(Held(i < options_.step ? trial.first : trial.then, i));
    if (options_.goal.Reached(form)) return kGoal - i * kPerTick;
    const TPlayer* now = form.PlayerRef.get();
    if (form.State.MissCount != lostBefore || (now && now->Dying) || now != ship ||
        !form.State.Playing) {
      return Value(scoreBefore, i);
    }
  }
  return Value(scoreBefore, -1);
}

std::vector<double> Pilot::Values(const std::vector<Trial>& trials) {
  return RunForkedTrials(static_cast<int>(trials.size()), options_.jobs,
                         [&](int i) { return Play(trials[i]); });
}

Pilot::Move Pilot::Choose() {
  static constexpr std::array<Move, 9> kMoves = {
      {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
  const GameState& state = sim_.Form().State;
  losing_ = state.MissCount < options_.lose && state.Lives >= 2;
  const TPlayer* ship = sim_.Form().PlayerRef.get();
  const bool atCeiling = ship && ship->Y < options_.ceiling;
  // Each move for a step, then either kept or stopped.
  auto trialsOf = [&](bool bomb) {
    std::vector<Trial> trials;
    for (Move m : kMoves) {
      if (atCeiling && m.dy < 0) continue;
      const Move kept = m;
      m.bomb = bomb;
      trials.push_back({m, kept});
      trials.push_back({m, Move{}});
    }
    return trials;
  };
  std::vector<Trial> trials = trialsOf(false);
  std::vector<double> values = Values(trials);
  // When every way loses the ship, a bomb may save it.
  const bool lost = *std::ranges::max_element(values) < -kLoss / 2;
  if (lost && !losing_ && state.BombReady && ship && !ship->Dying) {
    const std::vector<Trial> bombs = trialsOf(true);
    const std::vector<double> bombValues = Values(bombs);
    trials.insert(trials.end(), bombs.begin(), bombs.end());
    values.insert(values.end(), bombValues.begin(), bombValues.end());
  }
  // The first of the best: ties keep the earlier, steadier moves.
  const auto best = std::ranges::max_element(values);
  return trials[best - values.begin()].first;
}

}  // namespace zephyrion
