// Plays one game of the real form on the headless host on the player's behalf, so that the
// screenshot scenes can steer it into a situation and keep the frame that shows it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_form.hpp"
#include "platform/sprite.hpp"
#include "tools/assetgen/screenshots/scenes.hpp"
#include "tools/sim/simulation.hpp"
#include "tools/sim/sprite_query.hpp"
#include "world/player.hpp"

namespace zephyrion::screenshots {

class Player {
 public:
  // A fresh game in the run's look; every scene plays the same seed.
  explicit Player(const SceneRun& run);

  TForm1& Form() { return sim_->Form(); }
  HeadlessHost& Host() { return sim_->Host(); }
  GameState& State() { return sim_->Form().State; }
  TSpriteEngine& Engine() { return sim_->Form().DXSpriteEngine; }
  TPlayer* Ship() { return Form().PlayerRef.get(); }

  // The title, then a game: from the first stage (0) or by a stage-select key (1..7 = F1..F7).
  void Start(int stageKey);

  // While guarded, the ship is opaque and nothing can destroy it: the battle goes on around
  // it. Unguarded, it flies like any ship.
  void Guard(bool on);
  // Where the ship steers to (its centre); none: it holds still. It fires while `fire`.
  void FlyTo(std::optional<double> x, std::optional<double> y, bool fire);
  // The ship sweeps from side to side near the bottom, firing.
  void Patrol() { patrolling_ = true; }
  // The ship sets off its bomb in the next tick.
  void Bomb() { bomb_ = true; }

  void Play(int ticks);
  // Plays until done() holds; throws after `limit` ticks, naming what never came.
  void PlayUntil(const std::function<bool()>& done, const std::string& what, int limit = 6000);

  // The frame of the last tick.
  void Save(const std::filesystem::path& file) const;

  template <class T>
  std::vector<T*> All() {
    return SpritesOf<T>(Engine());
  }
  template <class T>
  T* One() {
    const std::vector<T*> all = All<T>();
    return all.empty() ? nullptr : all.front();
  }

 private:
  InputStates Steering();
  void Tick();

  std::unique_ptr<Simulation> sim_;
  bool guarded_ = true;
  bool patrolling_ = false;
  bool fire_ = false;
  bool bomb_ = false;
  std::optional<double> targetX_, targetY_;
};

}  // namespace zephyrion::screenshots
