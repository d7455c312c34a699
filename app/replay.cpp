/*
 * Turns a run of the form into replay records and drives a form from such records again. While
 * recording, the form's notifications become events that pass through Keep into the file. In
 * playback the form draws its input and lag from the current record, and the caller runs
 * BeforeTick, a frame and AfterFrame in that order. The record cursor passes a tick only in
 * AfterFrame. Both sides count ticks and hash the game with GameStateHash, which is how a
 * difference shows.
 */
#include "app/replay.hpp"

#include "app/state_hash.hpp"
#include "platform/formats/utf8_text.hpp"
#include "platform/host.hpp"

namespace zephyrion {
namespace {

// Milliseconds of play between two writes of the recording to its file.
constexpr int64_t kFlushMs = 1000;

}  // namespace

std::string BuildName() {
  return std::string("zephyrion ") + ZEPHYRION_VERSION;
}

// checksumTicks must not be zero, as Ticked divides by it.
RunRecording::RunRecording(TForm1& form, int64_t checksumTicks)
    : form_(form), checksumTicks_(checksumTicks) {
  form_.AddObserver(this);
}

RunRecording::~RunRecording() {
  form_.RemoveObserver(this);
}

void RunRecording::Begin() {
  // The run began with the best score of earlier runs: its title and its "HIGHSCORE!"
  // depend on it.
  if (form_.HighScore != 0)
    Keep({.kind = ReplayEvent::Kind::HighScore, .highScore = form_.HighScore});
}

void RunRecording::KeepChecksum() {
  // Finish right after a periodic checksum therefore adds no second one, and a run without ticks
  // gets none.
  if (checkedTicks_ == ticks_) return;
  Keep({.kind = ReplayEvent::Kind::Checksum, .tick = ticks_, .hash = GameStateHash(form_)});
  checkedTicks_ = ticks_;
}

void RunRecording::Clicked() {
  Keep({.kind = ReplayEvent::Kind::Click});
}

void RunRecording::ResumedByKey() {
  Keep({.kind = ReplayEvent::Kind::Resume});
}

void RunRecording::PracticeChosen(const PracticeStart& start) {
  Keep({.kind = ReplayEvent::Kind::Practice, .practice = start});
}

void RunRecording::FocusChanged(bool active) {
  Keep({.kind = ReplayEvent::Kind::Focus, .focused = active});
}

void RunRecording::Ticked(int32_t lag, const InputStates& read, JoystickPosition joystick) {
  // The tick goes before its checksum, because playback compares the game after playing that tick.
  Keep({.kind = ReplayEvent::Kind::Tick, .lag = lag, .states = read, .joystick = joystick});
  if (++ticks_ % checksumTicks_ == 0) KeepChecksum();
  // With lags of 17 the flush comes at the 59th tick (1003 ms); the 3 ms over are dropped.
  unflushedMs_ += lag;
  if (unflushedMs_ >= kFlushMs) {
    Flush();
    unflushedMs_ = 0;
  }
}

ReplayRecorder::ReplayRecorder(TForm1& form, const std::filesystem::path& path, uint32_t seed,
                               int64_t checksumTicks)
    : RunRecording(form, checksumTicks), writer_(path, seed, BuildName()) {
  // Called here and not in the base constructor, where Keep is still pure virtual and writer_ does
  // not exist.
  Begin();
}

void ReplayRecorder::Keep(const ReplayEvent& event) {
  // After the first failure nothing more is written, so failure_ keeps the first reason.
  if (!failure_.empty() || closed_) return;
  try {
    writer_.Write(event);
  } catch (const FileError& e) {
    failure_ = e.what();
  }
}

void ReplayRecorder::Flush() {
  if (!failure_.empty() || closed_) return;
  try {
    writer_.Flush();
  } catch (const FileError& e) {
    failure_ = e.what();
  }
}

std::string ReplayRecorder::Finish() {
  KeepChecksum();
  return Close();
}

std::string ReplayRecorder::Close() {
  if (failure_.empty() && !closed_) {
    try {
      writer_.Close();
    } catch (const FileError& e) {
      failure_ = e.what();
    }
  }
  // Set even when closing failed, so a repeated call leaves the writer alone and returns the same
  // result.
  closed_ = true;
  return failure_;
}

// records_ is built from replay_, which must stay declared before it.
ReplayPlayback::ReplayPlayback(TForm1& form, Replay replay)
    : form_(form), replay_(std::move(replay)), records_(replay_.records) {
  form_.RandomSource.Seed(replay_.seed);  // no number has been drawn before the first tick
  form_.HighScore = 0;                    // unless the recording began with one
  // Both sources only look at the current tick record, so the form may ask them in either order.
  form_.DXInput1.Source = [this](InputStates& states, JoystickPosition& joystick) {
    const ReplayEvent* tick = NextTick();
    states = tick ? tick->states : InputStates{};
    joystick = tick ? tick->joystick : JoystickPosition{};
  };
  form_.DXTimer.LagSource = [this] {
    const ReplayEvent* tick = NextTick();
    // Tells AfterFrame that this frame really ticked.
    tickConsumed_ = true;
    return tick ? tick->lag : 17;
  };
}

ReplayPlayback::~ReplayPlayback() {
  // The sources hold a pointer to this object and must not outlive it.
  form_.DXInput1.Source = nullptr;
  form_.DXTimer.LagSource = nullptr;
}

const ReplayEvent* ReplayPlayback::NextTick() const {
  return !records_.AtEnd() && records_.Current().kind == ReplayEvent::Kind::Tick
             ? &records_.Current()
             : nullptr;
}

int32_t ReplayPlayback::NextLag() const {
  if (!problem_.empty()) return 0;
  // Searches with a copy of the cursor, leaving the playback where it is.
  for (ReplayRecords r = records_; !r.AtEnd(); r.Advance()) {
    if (r.Current().kind == ReplayEvent::Kind::Tick) return r.Current().lag;
  }
  return 0;
}

std::string ReplayPlayback::Stuck() const {
  if (form_.OwnerHost.Closing()) return "the game has closed";
  if (!form_.DXTimer.Enabled()) return "the game is paused";
  if (!form_.DXTimer.Running()) return "the window has lost the focus";
  return "";
}

void ReplayPlayback::Stop(const std::string& what) {
  // A filled problem_ is also the stop signal that BeforeTick, AfterFrame and Finished test.
  problem_ =
      what + " (recorded by " + Printable(replay_.build) + ", played by " + BuildName() + ")";
}

// Applies records up to the next tick and stays on it, since the form's sources read it during the
// frame. For a click, a focus change and a tick of lag 17, it makes the first two and returns 17;
// called again before the frame, it returns 17 and repeats nothing.
std::optional<int32_t> ReplayPlayback::BeforeTick() {
  for (; problem_.empty() && !records_.AtEnd(); records_.Advance()) {
    const ReplayEvent& e = records_.Current();
    if (e.kind == ReplayEvent::Kind::Tick) {
      // Nothing but the recording moves a played-back game: a tick it cannot take now
      // it never takes.
      if (const std::string why = Stuck(); !why.empty()) {
        const int64_t left = replay_.ticks - ticks_;
        Stop("the playback cannot go on after tick " + std::to_string(ticks_) + ": " + why +
             ", with " + std::to_string(left) + (left == 1 ? " tick" : " ticks") +
             " of the recording left");
        return std::nullopt;
      }
      return e.lag;
    }
    if (e.kind == ReplayEvent::Kind::Click) form_.DXDrawClick();
    if (e.kind == ReplayEvent::Kind::Resume) form_.ResumeByPauseKey();
    if (e.kind == ReplayEvent::Kind::Practice) form_.StartPractice(e.practice);
    if (e.kind == ReplayEvent::Kind::Focus) form_.DXTimer.SetActive(e.focused);
    if (e.kind == ReplayEvent::Kind::HighScore) form_.HighScore = e.highScore;
    if (e.kind == ReplayEvent::Kind::Checksum) Compare(e);
  }
  return std::nullopt;
}

bool ReplayPlayback::AfterFrame() {
  if (!problem_.empty()) return false;
  if (!tickConsumed_) return true;  // the frame did not tick (yet)
  tickConsumed_ = false;
  records_.Advance();
  ++ticks_;
  // Checksums are compared at once, while the game is as the recorder hashed it; clicks and other
  // records wait for BeforeTick.
  for (; problem_.empty() && !records_.AtEnd() &&
         records_.Current().kind == ReplayEvent::Kind::Checksum;
       records_.Advance()) {
    Compare(records_.Current());
  }
  return problem_.empty();
}

// The reader made sure that the checksum counts the ticks played before it.
void ReplayPlayback::Compare(const ReplayEvent& checksum) {
  if (!replay_.checksumsComparable) return;
  if (checksum.hash != GameStateHash(form_)) {
    Stop("the playback differs from the recording by tick " + std::to_string(ticks_));
  }
}

}  // namespace zephyrion
