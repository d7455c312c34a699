// Recording a run of the game and playing it back exactly, on either host.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/main_form.hpp"
#include "app/replay_file.hpp"

namespace zephyrion {

// The form's run as the records of a replay: the best score of earlier runs that it began
// with, every click, resume, practice chosen, focus change and tick, and a checksum of the
// game every checksumTicks ticks. Each record goes to Keep; after every second of play
// (the lags of its ticks) Flush is asked for, so that a crash or a kill loses at most the
// last second.
class RunRecording : public RunObserver {
 public:
  RunRecording(TForm1& form, int64_t checksumTicks);
  ~RunRecording() override;
  RunRecording(const RunRecording&) = delete;
  RunRecording& operator=(const RunRecording&) = delete;

  void Clicked() override;
  void ResumedByKey() override;
  void PracticeChosen(const PracticeStart& start) override;
  void FocusChanged(bool active) override;
  void Ticked(int32_t lag, const InputStates& read, JoystickPosition joystick) override;

 protected:
  // Records the best score the run began with; the derived class's constructor calls it,
  // once its Keep can take records.
  void Begin();
  // A checksum of the game as it stands, unless the last one covers the same ticks.
  void KeepChecksum();
  virtual void Keep(const ReplayEvent& event) = 0;
  virtual void Flush() = 0;

  int64_t Ticks() const { return ticks_; }
  TForm1& form_;

 private:
  int64_t checksumTicks_;
  int64_t ticks_ = 0;
  int64_t checkedTicks_ = 0;  // the ticks covered by the last checksum
  int64_t unflushedMs_ = 0;   // play recorded since the last flush
};

// Writes the form's run to a replay file, with a checksum of the game every checksumTicks
// ticks (600 unless asked otherwise). A write that fails ends the recording there; the game
// goes on.
class ReplayRecorder : public RunRecording {
 public:
  // Throws FileError when the file cannot be written.
  ReplayRecorder(TForm1& form, const std::filesystem::path& path, uint32_t seed,
                 int64_t checksumTicks = kReplayChecksumTicks);

  // Ends the recording with a checksum of the game as it stands, so that the playback
  // checks the last ticks too, then closes it (see Close).
  std::string Finish();
  // Writes what is recorded and closes the file, with no last checksum (the display went
  // away, perhaps inside a tick). Returns the first failed write of the recording
  // ("cannot write 'FILE': reason"), or an empty text when every record was written.
  std::string Close();
  // The first failed write so far.
  const std::string& Failure() const { return failure_; }

 private:
  void Keep(const ReplayEvent& event) override;
  void Flush() override;

  ReplayWriter writer_;
  bool closed_ = false;
  std::string failure_;
};

// Feeds a recording to the form: its input and lags replace the devices and the clock,
// its clicks and focus changes are made again before their ticks, and each checksum is
// compared with the game as it is played back (unless the recording's checksums are not
// comparable: Replay::checksumsComparable). A playback always ends: with the last
// tick, at the first checksum that differs, or when the game can take no more ticks
// (paused, without the focus, closed) while the recording holds some.
class ReplayPlayback {
 public:
  ReplayPlayback(TForm1& form, Replay replay);
  ~ReplayPlayback();
  ReplayPlayback(const ReplayPlayback&) = delete;
  ReplayPlayback& operator=(const ReplayPlayback&) = delete;

  // Makes the clicks and focus changes that come before the next tick. Returns the
  // next tick's lag, or nothing when the recording is over or the game cannot take the
  // tick (see Problem).
  std::optional<int32_t> BeforeTick();
  // After a frame: when the recorded tick ran, checks the checksum that follows it.
  // Returns false once the playback has gone wrong (see Problem).
  bool AfterFrame();

  int64_t TicksPlayed() const { return ticks_; }
  // The LagCount of the next tick record; 0 when none comes before the end (or a checksum
  // that went wrong).
  int32_t NextLag() const;
  bool Finished() const { return records_.AtEnd() || !problem_.empty(); }
  // Why the playback stopped before the end of its recording; empty while it goes on.
  const std::string& Problem() const { return problem_; }
  const Replay& Recording() const { return replay_; }

 private:
  const ReplayEvent* NextTick() const;
  // Why the game cannot take the next tick; empty when it can.
  std::string Stuck() const;
  // Stops the playback when the game differs from a checksum of the recording.
  void Compare(const ReplayEvent& checksum);
  void Stop(const std::string& what);

  TForm1& form_;
  Replay replay_;
  ReplayRecords records_;  // at the first record not yet played
  bool tickConsumed_ = false;
  int64_t ticks_ = 0;
  std::string problem_;
};

// The name a replay gives the game that recorded it.
std::string BuildName();

}  // namespace zephyrion
