#include "app/replay.hpp"

#include "app/state_hash.hpp"

namespace zephyrion {

std::string BuildName() {
  return std::string("zephyrion ") + ZEPHYRION_VERSION;
}

ReplayRecorder::ReplayRecorder(TForm1& form, const std::filesystem::path& path, uint32_t seed,
                               int64_t checksumTicks)
    : form_(form), writer_(path, seed, BuildName()), checksumTicks_(checksumTicks) {
  // The run began with the best score of earlier runs: its title and its "HIGHSCORE!"
  // depend on it.
  if (form_.HighScore != 0) {
    writer_.Write({.kind = ReplayEvent::Kind::HighScore, .highScore = form_.HighScore});
  }
  form_.SetObserver(this);
}

ReplayRecorder::~ReplayRecorder() {
  form_.SetObserver(nullptr);
}

void ReplayRecorder::Clicked() {
  writer_.Write({.kind = ReplayEvent::Kind::Click});
}

void ReplayRecorder::FocusChanged(bool active) {
  writer_.Write({.kind = ReplayEvent::Kind::Focus, .focused = active});
}

void ReplayRecorder::Ticked(int32_t lag, const InputStates& read, JoystickPosition joystick) {
  writer_.Write(
      {.kind = ReplayEvent::Kind::Tick, .lag = lag, .states = read, .joystick = joystick});
  if (++ticks_ % checksumTicks_ == 0) Finish();
}

void ReplayRecorder::Finish() {
  if (checkedTicks_ == ticks_) return;
  writer_.Write(
      {.kind = ReplayEvent::Kind::Checksum, .tick = ticks_, .hash = GameStateHash(form_)});
  checkedTicks_ = ticks_;
}

ReplayPlayback::ReplayPlayback(TForm1& form, Replay replay)
    : form_(form), replay_(std::move(replay)) {
  form_.RandomSource.Seed(replay_.seed);  // no number has been drawn before the first tick
  form_.HighScore = 0;                    // unless the recording began with one
  form_.DXInput1.Source = [this](InputStates& states, JoystickPosition& joystick) {
    const ReplayEvent* tick = NextTick();
    states = tick ? tick->states : InputStates{};
    joystick = tick ? tick->joystick : JoystickPosition{};
  };
  form_.DXTimer.LagSource = [this] {
    const ReplayEvent* tick = NextTick();
    tickConsumed_ = true;
    return tick ? tick->lag : 17;
  };
}

ReplayPlayback::~ReplayPlayback() {
  form_.DXInput1.Source = nullptr;
  form_.DXTimer.LagSource = nullptr;
}

const ReplayEvent* ReplayPlayback::NextTick() const {
  return next_ < replay_.events.size() && replay_.events[next_].kind == ReplayEvent::Kind::Tick
             ? &replay_.events[next_]
             : nullptr;
}

bool ReplayPlayback::Finished() const {
  return next_ >= replay_.events.size() || !problem_.empty();
}

std::optional<int32_t> ReplayPlayback::BeforeTick() {
  while (next_ < replay_.events.size() && problem_.empty()) {
    const ReplayEvent& e = replay_.events[next_];
    if (e.kind == ReplayEvent::Kind::Tick) return e.lag;
    if (e.kind == ReplayEvent::Kind::Click) form_.DXDrawClick();
    if (e.kind == ReplayEvent::Kind::Focus) form_.DXTimer.SetActive(e.focused);
    if (e.kind == ReplayEvent::Kind::HighScore) form_.HighScore = e.highScore;
    if (e.kind == ReplayEvent::Kind::Checksum) {
      problem_ = "the recording's checksum at tick " + std::to_string(e.tick) + " follows no tick";
    }
    ++next_;
  }
  return std::nullopt;
}

bool ReplayPlayback::AfterFrame() {
  if (!problem_.empty()) return false;
  if (!tickConsumed_) return true;  // the frame did not tick (yet)
  tickConsumed_ = false;
  ++next_;
  ++ticks_;
  while (next_ < replay_.events.size() &&
         replay_.events[next_].kind == ReplayEvent::Kind::Checksum) {
    const ReplayEvent& check = replay_.events[next_++];
    if (check.tick != ticks_ || check.hash != GameStateHash(form_)) {
      problem_ = "the playback differs from the recording by tick " + std::to_string(ticks_) +
                 " (recorded by " + replay_.build + ", played by " + BuildName() + ")";
      return false;
    }
  }
  return true;
}

}  // namespace zephyrion
