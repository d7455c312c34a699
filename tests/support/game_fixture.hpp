// A fixture for tests that run the real game on the headless host with the generated
// Data folder: start games, put objects in place, hold input and tick.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.hpp"
#include "platform/sprite.hpp"
#include "tests/support/data_dir.hpp"
#include "tools/sim/simulation.hpp"
#include "tools/sim/sprite_query.hpp"

namespace zephyrion::testing {

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(uint32_t seed = 1, bool soundDevice = true, Look look = Look::Classic)
      : sim_(std::make_unique<Simulation>(SimulationOptions{
            .dataDir = DataDir(), .seed = seed, .soundDevice = soundDevice, .look = look})) {}

  void SetUp() override {
    ASSERT_FALSE(Form().LoadFailed) << "the game's files are not in " << DataDir();
  }

  Simulation& Sim() { return *sim_; }
  TForm1& Form() { return sim_->Form(); }
  GameState& State() { return sim_->Form().State; }
  TSpriteEngine& Engine() { return sim_->Form().DXSpriteEngine; }
  HeadlessHost& Host() { return sim_->Host(); }

  // Runs `count` frame slots holding those states.
  void Tick(int64_t count = 1, InputStates held = {}) {
    SlotInput input;
    input.held = held;
    sim_->Run(count, input);
  }
  void Hold(InputState state, int64_t count = 1) {
    InputStates held;
    held.Set(state);
    Tick(count, held);
  }

  // The first tick shows the title; holding a stage-select key (F1..F7 = 1..7) for one
  // tick starts a game at that stage. Start(0) starts from the first stage (a press
  // and release of fire).
  void Start(int stageKey = 0) {
    Tick();
    if (stageKey == 0) {
      Hold(kFireButton);
      Tick();
    } else {
      Hold(FunctionKeyButton(stageKey));
    }
  }

  // Every sprite of a class in the tree, in tree order.
  template <class T>
  std::vector<T*> All() {
    return SpritesOf<T>(Engine());
  }

  // Everything the host recorded since the last look; the sounds and errors among it are
  // kept for SoundsPlayed and Errors.
  std::vector<HostEvent> TakeEvents() {
    std::vector<HostEvent> events = Host().TakeEvents();
    for (const HostEvent& e : events) {
      if (e.kind == HostEvent::Kind::Sound) sounds_.push_back(e.name);
      if (e.kind == HostEvent::Kind::Error) errors_.push_back(e.name);
    }
    return events;
  }
  // How often a sound of that name was played since the last call.
  int SoundsPlayed(const std::string& name) {
    TakeEvents();
    const auto count = std::count(sounds_.begin(), sounds_.end(), name);
    sounds_.clear();
    return static_cast<int>(count);
  }
  // Every error reported in a tick so far.
  std::vector<std::string> Errors() {
    TakeEvents();
    return errors_;
  }

 private:
  std::unique_ptr<Simulation> sim_;
  std::vector<std::string> sounds_;
  std::vector<std::string> errors_;
};

}  // namespace zephyrion::testing
