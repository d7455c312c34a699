/*
 * Drives the game from its caller, one RunFrameSlot at a time, on a clock that moves only there.
 * Input and focus set beforehand are what the slot's readings see, and what happens is kept in a
 * list until TakeEvents collects it. Sound goes to the caller's device if one was given, otherwise
 * to a silent one.
 */
#include "platform/headless_host.hpp"

#include "platform/frame_timer.hpp"
#include "platform/mp3_decoder.hpp"
#include "platform/surface.hpp"
#include "platform/text_renderer.hpp"

namespace zephyrion {
namespace {

// Records nothing itself: TDXSound records each sound it starts.
class SilentAudio : public AudioDevice {
 public:
  explicit SilentAudio(bool initialized) : initialized_(initialized) {}
  bool Initialized() const override { return initialized_; }
  void Prepare(int, const std::string&, std::span<const uint8_t>) override {}
  void Play(int) override {}
  void SetGains(const AudioGains&) override {}
  void LoopMusic() override {}
  void DuckMusic(float, int32_t) override {}

 private:
  bool initialized_;
};

}  // namespace

// The members are initialised in the order the class declares them: ownText_ before text_, and
// text_ before the surface that draws with it. With a caller's audio device audio_ stays null, and
// Audio() falls back to the forwarded one.
HeadlessHost::HeadlessHost(HeadlessOptions options)
    : recordEvents_(options.recordEvents),
      forwardedAudio_(options.audio),
      openMusic_(std::move(options.openMusic)),
      ownText_(options.text ? nullptr : std::make_unique<TextRenderer>()),
      text_(options.text ? options.text : ownText_.get()),
      surface_(std::make_unique<Surface>(options.surfaceWidth, options.surfaceHeight, *text_)),
      audio_(options.audio ? nullptr : std::make_unique<SilentAudio>(options.soundDevice)) {}

HeadlessHost::~HeadlessHost() = default;

// Both outputs are cleared first, so without the focus they read as released and centred instead
// of keeping old values.
void HeadlessHost::ReadDevices(InputStates& states, JoystickPosition& joystick) {
  states = {};
  joystick = {};
  if (!focused_) return;
  states = held_;
  states.Merge(JoystickStates(joystick_, 0));
  joystick = joystick_;
}

std::unique_ptr<MusicStream> HeadlessHost::OpenMusic(const std::filesystem::path& path) {
  if (openMusic_) return openMusic_(path);
  // The decoder is opened just to learn the track's length, then dropped.
  return std::make_unique<SilentMusic>(Mp3Decoder(path).LengthMs());
}

void HeadlessHost::ShowMessage(const std::string& text, bool error, const std::string&) {
  Record(HostEvent::Of(error ? HostEvent::Kind::Error : HostEvent::Kind::Message, text));
}

// A repeated call returns early, so one Close event is recorded at most.
void HeadlessHost::Close() {
  if (closing_) return;
  closing_ = true;
  Record(HostEvent::Of(HostEvent::Kind::Close, {}));
}

void HeadlessHost::SetInput(InputStates held, JoystickPosition joystick) {
  held_ = held;
  joystick_ = joystick;
}

void HeadlessHost::SetFocus(bool focused) {
  focused_ = focused;
  if (Timer()) Timer()->SetActive(focused);
}

void HeadlessHost::Click() {
  if (OnClick && !PanelOpen()) OnClick();
}

void HeadlessHost::PressScreenKey(ScreenKey key) {
  if (OnScreenKey && !PanelOpen()) OnScreenKey(key);
}

// Callbacks posted while the players are polled run in this same slot, and a close or a panel they
// cause already stops its tick. The clock moves first, so the tick counts this slot's lagMs.
bool HeadlessHost::RunFrameSlot(int32_t lagMs) {
  clock_ += static_cast<uint32_t>(lagMs);
  PollPlayers();
  RunPosted();
  WatchWhilePaused();
  AdvancePanel();
  DrawPanel();
  if (closing_ || PanelOpen() || Timer() == nullptr || !Timer()->Running()) return false;
  Timer()->Idle();
  // Read again after the tick, so that a pause it began takes what is held now as held before the
  // wait.
  WatchWhilePaused();
  return true;
}

std::vector<HostEvent> HeadlessHost::TakeEvents() {
  std::vector<HostEvent> taken;
  taken.swap(events_);
  return taken;
}

}  // namespace zephyrion
