// A kept game played again for watching: a form of its own on a headless host, its
// picture drawn as it goes, moved on at any speed from a quarter to eight times. A seek
// plays the recording again from its start, without drawing, to the tick asked for: the
// game is exact, and a whole game plays in a fraction of a second. At 1× its sounds and
// music reach the window's sound device; at any other speed, and while it seeks, it is
// silent.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main_form.hpp"
#include "app/replay.hpp"
#include "platform/headless_host.hpp"

namespace zephyrion {

class ReplayPlayer {
 public:
  // `window` gives the sound device and the font; `shown` the look and language to show
  // the game in. Reads the whole recording once, to know its stages and its end.
  ReplayPlayer(Replay replay, const FormOptions& shown, Host& window);
  ~ReplayPlayer();

  // The ticks of the recording, the game's first (its summary's, else the first), and
  // where its stages begin (the game's own first tick among them), in order.
  struct StageStart {
    int64_t tick;
    uint8_t stage;  // 1..7, or 8: the final battle
  };
  int64_t Ticks() const { return ticks_; }
  int64_t FirstTick() const { return firstTick_; }
  const std::vector<StageStart>& StageStarts() const { return stageStarts_; }
  // Where stage N (1..8) begins, when the game reaches it.
  std::optional<int64_t> StartOfStage(int stage) const;
  // The ticks played so far.
  int64_t Tick() const;
  // Why the playback left its recording (another build, a damaged file); empty while fine.
  const std::string& Problem() const { return problem_; }

  // Moves on by `elapsedMs` of the window's time at `speed` (its recorded lags paced by
  // it); stops at the end. Returns whether a tick ran.
  bool Advance(uint32_t elapsedMs, double speed);
  // One tick, whatever the time.
  bool Step();
  // Plays the recording from its start to the tick (clamped to the recording), drawing
  // only that tick's picture.
  void SeekTo(int64_t tick);
  // Whether its sounds reach the window (the speed is 1×).
  void SetAudible(bool audible);

  const Surface& Picture() const;
  // The game as it stands in the playback.
  const TForm1& Form() const;

 private:
  class Audio;
  struct Run;
  // A new run of the recording, undrawn.
  std::unique_ptr<Run> Start();
  bool PlayOne();

  Replay replay_;
  FormOptions shown_;
  Host& window_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Run> run_;
  int64_t ticks_ = 0;
  int64_t firstTick_ = 1;
  std::vector<StageStart> stageStarts_;
  double budgetMs_ = 0;  // time of the window not yet played
  std::string problem_;
};

}  // namespace zephyrion
