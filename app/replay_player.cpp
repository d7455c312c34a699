#include "app/replay_player.hpp"

#include <algorithm>

#include "platform/surface.hpp"
#include "world/game_state.hpp"

namespace zephyrion {

// The window's sound device while the player is audible, nothing otherwise. Sounds are
// prepared on it either way (the same Data gives the same sounds at the same places). Music
// streams are the window's too, held silent while the player is not audible and started
// again where their players stand when it becomes so.
class ReplayPlayer::Audio : public AudioDevice {
 public:
  explicit Audio(Host& window) : window_(window) {}

  bool Initialized() const override { return window_.Audio().Initialized(); }
  void Prepare(int index, const std::string& name, std::span<const uint8_t> wav) override {
    window_.Audio().Prepare(index, name, wav);
  }
  void Play(int index) override {
    if (audible_) window_.Audio().Play(index);
  }
  void SetGains(const AudioGains&) override {}  // the window's gains hold
  void LoopMusic() override {
    if (audible_) window_.Audio().LoopMusic();
  }
  void DuckMusic(float decibels, int32_t holdMs) override {
    if (audible_) window_.Audio().DuckMusic(decibels, holdMs);
  }

  std::unique_ptr<MusicStream> OpenMusic(const std::filesystem::path& path) {
    auto stream = std::make_unique<Gated>(*this, window_.OpenMusic(path));
    streams_.push_back(stream.get());
    return stream;
  }
  bool Audible() const { return audible_; }
  void SetAudible(bool audible) {
    audible_ = audible;
    for (Gated* stream : streams_)
      stream->Follow();
  }
  void Forget() { streams_.clear(); }

 private:
  class Gated : public MusicStream {
   public:
    Gated(Audio& audio, std::unique_ptr<MusicStream> stream)
        : audio_(audio), stream_(std::move(stream)) {}
    ~Gated() override { std::erase(audio_.streams_, this); }
    int32_t LengthMs() const override { return stream_->LengthMs(); }
    void Start(int32_t positionMs) override {
      playing_ = true;
      positionMs_ = positionMs;
      if (audio_.audible_) stream_->Start(positionMs);
    }
    void Halt() override {
      playing_ = false;
      stream_->Halt();
    }
    // Silent while the player is not audible; a track that plays on comes back at its
    // start when the player is audible again (its media player keeps no clock of ours).
    void Follow() {
      if (!audio_.audible_) {
        stream_->Halt();
      } else if (playing_) {
        stream_->Start(positionMs_);
      }
    }

   private:
    Audio& audio_;
    std::unique_ptr<MusicStream> stream_;
    bool playing_ = false;
    int32_t positionMs_ = 0;
  };

  Host& window_;
  bool audible_ = false;
  std::vector<Gated*> streams_;
};

// One playing of the recording, from its start, undrawn until it stands where it is watched.
struct ReplayPlayer::Run {
  Run(const Replay& replay, const FormOptions& shown, Host& window, Audio& audio)
      : host({.recordEvents = false,
              .audio = &audio,
              .openMusic =
                  [&audio](const std::filesystem::path& path) { return audio.OpenMusic(path); },
              .text = &window.Text()}),
        // Shown in its look once it stands where it is watched (SeekTo).
        form(host, {.dataDir = shown.dataDir,
                    .seed = replay.seed,
                    .look = Look::Classic,
                    .shake = shown.shake,
                    .showFrameRate = shown.showFrameRate,
                    .reducedFlashes = shown.reducedFlashes,
                    .language = shown.language}),
        playback(form, replay) {
    host.BackSurface().SetPixelsDrawn(false);
  }
  HeadlessHost host;
  TForm1 form;
  ReplayPlayback playback;
};

ReplayPlayer::ReplayPlayer(Replay replay, const FormOptions& shown, Host& window)
    : replay_(std::move(replay)),
      shown_(shown),
      window_(window),
      audio_(std::make_unique<Audio>(window)) {
  for (ReplayRecords r(replay_.records); !r.AtEnd(); r.Advance()) {
    if (r.Current().kind == ReplayEvent::Kind::GameEnded) firstTick_ = r.Current().game.firstTick;
  }
  // One pass over the whole recording, undrawn: where its stages begin, and how it ends.
  run_ = Start();
  // A stage begins where the game reaches further than before (a practice game begins at
  // the stage of its boss).
  uint8_t reached = 0;
  while (PlayOne()) {
    if (Tick() < firstTick_ || !run_->form.State.Playing) continue;
    const uint8_t furthest = run_->form.FurthestStage();
    if (furthest != reached) stageStarts_.push_back({Tick(), furthest});
    reached = furthest;
  }
  if (stageStarts_.empty()) stageStarts_.push_back({firstTick_, 1});
  ticks_ = Tick();
  SeekTo(firstTick_);
}

ReplayPlayer::~ReplayPlayer() {
  run_.reset();
  audio_->Forget();
}

std::unique_ptr<ReplayPlayer::Run> ReplayPlayer::Start() {
  run_.reset();  // its music halts before the new run's starts
  auto run = std::make_unique<Run>(replay_, shown_, window_, *audio_);
  run->host.SetFocus(true);  // as the simulator plays recordings back
  return run;
}

std::optional<int64_t> ReplayPlayer::StartOfStage(int stage) const {
  for (const StageStart& start : stageStarts_) {
    if (start.stage == stage) return start.tick;
  }
  return std::nullopt;
}

int64_t ReplayPlayer::Tick() const {
  return run_ ? run_->playback.TicksPlayed() : 0;
}

bool ReplayPlayer::PlayOne() {
  const std::optional<int32_t> lag = run_->playback.BeforeTick();
  if (!lag) {
    if (problem_.empty()) problem_ = run_->playback.Problem();
    return false;
  }
  run_->host.RunFrameSlot(*lag);
  if (!run_->playback.AfterFrame() && problem_.empty()) problem_ = run_->playback.Problem();
  return problem_.empty();
}

bool ReplayPlayer::Step() {
  budgetMs_ = 0;
  return PlayOne();
}

bool ReplayPlayer::Advance(uint32_t elapsedMs, double speed) {
  budgetMs_ = std::min(budgetMs_ + elapsedMs * speed, 500.0);  // a stall is not made up
  bool ticked = false;
  for (;;) {
    const int32_t next = run_->playback.NextLag();
    if (next <= 0 || budgetMs_ < next) return ticked;
    budgetMs_ -= next;
    if (!PlayOne()) return ticked;
    ticked = true;
  }
}

void ReplayPlayer::SeekTo(int64_t tick) {
  tick = std::clamp<int64_t>(tick, 1, std::max<int64_t>(ticks_, 1));
  const bool audible = audio_->Audible();
  audio_->SetAudible(false);
  // Forward from where it stands, back from the start. The ticks on the way are the
  // game's alone: the classic look plays them (the game is the same in both, and the
  // enhanced look's sky and lights are most of a tick's time), undrawn.
  if (!run_ || tick <= Tick()) run_ = Start();
  run_->form.SetLook(Look::Classic);
  run_->host.BackSurface().SetPixelsDrawn(false);  // a run played on from where it stood
  while (Tick() < tick - 1 && PlayOne()) {
  }
  run_->form.SetLook(shown_.look);
  run_->host.BackSurface().SetPixelsDrawn(true);
  if (Tick() < tick) PlayOne();
  budgetMs_ = 0;
  audio_->SetAudible(audible);
}

void ReplayPlayer::SetAudible(bool audible) {
  audio_->SetAudible(audible);
}

const TForm1& ReplayPlayer::Form() const {
  return run_->form;
}

const Surface& ReplayPlayer::Picture() const {
  return run_->host.BackSurface();
}

}  // namespace zephyrion
