#include "tools/soak/soak.hpp"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "app/main_form.hpp"
#include "platform/host.hpp"
#include "platform/sprite.hpp"
#include "tools/sim/simulation.hpp"
#include "tools/soak/monkey.hpp"

namespace zephyrion::soak {
namespace {

// One game in this many is played without topping up the ships, so that games also end
// by the game-over countdown.
constexpr int kMortalGameOneIn = 8;
// A stretch of frame slots without a tick means the game is stuck (a pause that no click
// ends, a focus that never comes back).
constexpr int64_t kLongestStall = 1'000;

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct TreeCheck {
  int sprites = 0;
  const TSprite* broken = nullptr;  // the first sprite whose position is no finite number
};

void CheckTree(const TSprite& parent, TreeCheck& check) {
  for (int i = 0; i < parent.Count(); ++i) {
    const TSprite& child = *parent.Child(i);
    ++check.sprites;
    if (!check.broken && (!std::isfinite(child.X) || !std::isfinite(child.Y)))
      check.broken = &child;
    CheckTree(child, check);
  }
}

// What is out of range in the game state, or nothing.
std::string StateProblem(const GameState& s) {
  const bool stageKnown = (s.Stage >= 0 && s.Stage <= 6) || s.Stage == kBossFight ||
                          s.Stage == kOpenRoute || s.Stage == kShieldRoute;
  if (!stageKnown) return "Stage is " + std::to_string(s.Stage);
  if (s.Lives < -1) return "Lives is " + std::to_string(s.Lives);
  if (s.GameOverTimer < 0 || s.GameOverTimer > 600)
    return "GameOverTimer is " + std::to_string(s.GameOverTimer);
  if (s.Score < 0) return "Score is " + std::to_string(s.Score);
  if (s.BgmTrack < 0 || s.BgmTrack > 3) return "BgmTrack is " + std::to_string(s.BgmTrack);
  return {};
}

// One game as the soak steers it.
struct GamePlan {
  bool mortal = false;
  int8_t route = 0;  // the final route a game from F7 is steered into; 0 for none
  bool reachedFinal = false;
  bool cleared = false;
  bool gameOver = false;
};

class Soak {
 public:
  explicit Soak(const SoakOptions& options)
      : options_(options),
        monkey_(options.seed * 8 + options.startKey, options.startKey),
        choices_(options.seed * 8 + options.startKey + 1) {
    Open();
  }

  SoakReport Run() {
    int64_t stall = 0;
    while (report_.failure.empty() && report_.ticks < options_.ticks) {
      if (Step()) {
        stall = 0;
      } else if (++stall > kLongestStall) {
        Fail("no tick for " + std::to_string(kLongestStall) + " frame slots");
      }
    }
    return report_;
  }

 private:
  void Open() {
    sim_ = std::make_unique<Simulation>(SimulationOptions{.dataDir = options_.dataDir,
                                                          .seed = options_.seed + report_.restarts,
                                                          .look = options_.look});
    if (sim_->Form().LoadFailed) Fail("the game's files could not be loaded");
  }

  GameState& State() { return sim_->Form().State; }

  // One frame slot; returns whether it ticked.
  bool Step() {
    TForm1& form = sim_->Form();
    const bool wasPlaying = State().Playing;
    const MonkeyMove move = monkey_.Next(wasPlaying, !form.DXTimer.Enabled());
    if (move.focusLost) sim_->Host().SetFocus(false);
    if (move.focusBack) sim_->Host().SetFocus(true);
    if (move.click) sim_->Host().Click();
    if (wasPlaying) SteerGame();

    const double before = ThreadMilliseconds();
    const bool ticked = sim_->Step(move.input);
    const double tickMs = ThreadMilliseconds() - before;
    ++report_.slots;
    if (ticked) {
      ++report_.ticks;
      report_.totalTickMs += tickMs;
      report_.slowestTickMs = std::max(report_.slowestTickMs, tickMs);
      if (tickMs > options_.maxTickMs) Fail("a tick took " + std::to_string(tickMs) + " ms");
    }
    CheckEvents();
    CheckWorld();
    if (!wasPlaying && State().Playing) BeginGame();
    WatchGame();
    if (sim_->Closed() && report_.failure.empty()) {
      if (!move.input.held.Has(kQuitButton)) Fail("the program ended by itself");
      ++report_.restarts;  // Esc was held as a game ended: the title closed the program
      Open();
    }
    return ticked;
  }

  void BeginGame() {
    ++report_.games;
    plan_ = {};
    plan_.mortal = std::uniform_int_distribution(1, kMortalGameOneIn)(choices_) == 1;
    if (options_.startKey == 7) {
      plan_.route = report_.games % 2 == 0 ? kShieldRoute : kOpenRoute;
      if (plan_.route == kShieldRoute) State().MissCount = kShieldRouteMisses;
    }
  }

  // Before a slot of a running game: keeps the route and the ship stock as planned.
  void SteerGame() {
    GameState& s = State();
    if (plan_.route == kOpenRoute && !InFinalBattle(s.Stage)) s.MissCount = 0;
    if (!plan_.mortal && (s.Lives == 0 || s.Lives == 1)) s.Lives = 3;
  }

  void WatchGame() {
    const GameState& s = State();
    if (!plan_.reachedFinal && InFinalBattle(s.Stage)) {
      plan_.reachedFinal = true;
      ++(s.Stage == kShieldRoute ? report_.shieldRoutes : report_.openRoutes);
    }
    if (!plan_.cleared && sim_->Form().ShowingClear()) {
      plan_.cleared = true;
      ++report_.clears;
    }
    if (!plan_.gameOver && s.GameOverTimer > 0 && !s.ClearedGame) {
      plan_.gameOver = true;
      ++report_.gameOvers;
    }
  }

  void CheckEvents() {
    for (const HostEvent& event : sim_->Host().TakeEvents()) {
      if (event.kind == HostEvent::Kind::Error) Fail("error in a tick: " + event.name);
    }
  }

  void CheckWorld() {
    TreeCheck tree;
    CheckTree(sim_->Form().DXSpriteEngine, tree);
    report_.maxSprites = std::max(report_.maxSprites, tree.sprites);
    if (tree.broken) {
      Fail(tree.broken->ClassName() + " #" + std::to_string(tree.broken->Id()) + " is at (" +
           std::to_string(tree.broken->X) + ", " + std::to_string(tree.broken->Y) + ")");
    }
    if (tree.sprites > options_.maxSprites) {
      Fail(std::to_string(tree.sprites) + " sprites, more than " +
           std::to_string(options_.maxSprites));
    }
    if (const std::string problem = StateProblem(State()); !problem.empty()) Fail(problem);
  }

  void Fail(const std::string& what) {
    if (!report_.failure.empty()) return;
    report_.failure = "tick " + std::to_string(report_.ticks) + " (frame slot " +
                      std::to_string(report_.slots) + ", game " + std::to_string(report_.games) +
                      ", Stage " + std::to_string(sim_ ? State().Stage : 0) + "): " + what;
  }

  SoakOptions options_;
  Monkey monkey_;
  std::mt19937 choices_;
  std::unique_ptr<Simulation> sim_;
  GamePlan plan_;
  SoakReport report_;
};

}  // namespace

SoakReport RunSoak(const SoakOptions& options) {
  return Soak(options).Run();
}

}  // namespace zephyrion::soak
