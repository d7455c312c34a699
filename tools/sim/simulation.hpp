// The real game on the headless host, driven frame slot by frame slot: the base of the
// simulator and of the scenario tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/headless_host.hpp"
#include "platform/input_states.hpp"
#include "platform/language.hpp"
#include "platform/look.hpp"

namespace zephyrion {

class TForm1;
class ReplayPlayback;
struct InputScript;

class Storage;

struct SimulationOptions {
  std::filesystem::path dataDir;
  uint32_t seed = 1;
  bool soundDevice = true;
  Storage* storage = nullptr;  // the simulator itself keeps nothing; tests may give one
  Look look = Look::Classic;
  Language language = Language::Japanese;
  // false when nobody reads the events: the host drops them as they come.
  bool recordEvents = true;
  // false when nobody looks at the picture: drawing touches no pixel.
  bool drawPixels = true;
};

// What the devices read in one frame slot.
struct SlotInput {
  InputStates held{};
  JoystickPosition joystick{};
  std::optional<int32_t> lag{};  // else 17, 17, 16 repeating (60 Hz)
};

class Simulation {
 public:
  // Creates the form (which loads the Data folder) and gives the window the focus.
  explicit Simulation(const SimulationOptions& options);
  ~Simulation();

  TForm1& Form() { return *form_; }
  HeadlessHost& Host() { return host_; }
  bool Closed() const { return host_.Closing(); }
  // Frame slots run so far; the next slot is Slots() + 1.
  int64_t Slots() const { return slots_; }

  // Runs one frame slot; returns whether the frame timer ticked in it.
  bool Step(const SlotInput& input = {});
  // Runs `count` frame slots with the same input (stops early when the form closes).
  void Run(int64_t count, const SlotInput& input = {});
  // Runs one slot of a script: its actions just before the tick, then the tick with the
  // script's input.
  bool StepScript(const InputScript& script);
  // Runs frame slots for a playback of a recording until the playback ends (its
  // Problem tells whether it went wrong).
  void PlayBack(ReplayPlayback& playback);

  static int32_t DefaultLag(int64_t tick) { return tick % 3 == 0 ? 16 : 17; }

 private:
  HeadlessHost host_;
  std::unique_ptr<TForm1> form_;
  int64_t slots_ = 0;
};

}  // namespace zephyrion
