/*
 * Drives the game one frame slot at a time on a host without a window. Step is the basic move: it
 * counts the slot, gives the host its input and runs the frame. Run repeats it, and StepScript
 * precedes it with the script's actions for that tick. PlayBack runs the host itself, since there
 * the recording decides on input and lag, but it counts in the same slots_.
 */
#include "tools/sim/simulation.hpp"

#include "app/main_form.hpp"
#include "app/replay.hpp"
#include "platform/surface.hpp"
#include "tools/sim/game_fields.hpp"
#include "tools/sim/input_script.hpp"

namespace zephyrion {

// The form is given the host, so host_ must be declared before form_: it is then built first and
// destroyed last.
Simulation::Simulation(const SimulationOptions& options)
    : host_(HeadlessOptions{.soundDevice = options.soundDevice,
                            .recordEvents = options.recordEvents}),
      form_(std::make_unique<TForm1>(host_, FormOptions{.dataDir = options.dataDir,
                                                        .seed = options.seed,
                                                        .storage = options.storage,
                                                        .look = options.look,
                                                        .language = options.language})) {
  host_.BackSurface().SetPixelsDrawn(options.drawPixels);
  host_.SetFocus(true);  // the window is shown and becomes active
}

// Defined here because the unique_ptr needs the complete TForm1 to delete it, and the header only
// declares that class.
Simulation::~Simulation() = default;

bool Simulation::Step(const SlotInput& input) {
  // Counted first so that DefaultLag sees slots from 1: 17, 17, 16, which is 50 ms for three
  // slots.
  ++slots_;
  host_.SetInput(input.held, input.joystick);
  return host_.RunFrameSlot(input.lag.value_or(DefaultLag(slots_)));
}

void Simulation::Run(int64_t count, const SlotInput& input) {
  for (int64_t i = 0; i < count && !Closed(); ++i)
    Step(input);
}

void Simulation::PlayBack(ReplayPlayback& playback) {
  // BeforeTick has to come before each frame and AfterFrame after it; an empty lag from the one or
  // false from the other ends the playback.
  while (const auto lag = playback.BeforeTick()) {
    ++slots_;
    host_.RunFrameSlot(*lag);
    if (!playback.AfterFrame()) return;
  }
}

bool Simulation::StepScript(const InputScript& script) {
  // Step has not counted this slot yet, so its number is one ahead of slots_.
  const int64_t tick = slots_ + 1;
  for (const ScriptAction* action : script.ActionsBefore(tick)) {
    switch (action->kind) {
      case ScriptAction::Kind::Click:
        host_.Click();
        break;
      case ScriptAction::Kind::FocusOn:
        host_.SetFocus(true);
        break;
      case ScriptAction::Kind::FocusOff:
        host_.SetFocus(false);
        break;
      case ScriptAction::Kind::Set:
        SetField(*form_, action->field, action->value);
        break;
    }
  }
  // An empty lag is passed on as it is, and Step then fills in the default.
  return Step({script.HeldAt(tick), script.JoystickAt(tick), script.LagAt(tick)});
}

}  // namespace zephyrion
