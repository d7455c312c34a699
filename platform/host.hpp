// The seam between the game and the machine. The window host (SdlHost) and the headless
// host (HeadlessHost) implement it; the game cannot tell them apart.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/input_states.hpp"

namespace zephyrion {

class Surface;
class TextRenderer;
class TDXTimer;
class TMediaPlayer;

// Something that happened on the host, as the headless host records it.
struct HostEvent {
  // LookSound: a sound of the enhanced look, which is not the game's: traces leave it out.
  enum class Kind { Sound, Music, Notify, Text, Message, Error, Close, LookSound };
  Kind kind = Kind::Close;
  std::string name;            // sound name, player name ("BGM1"), or the text
  std::string op;              // music: "play", "stop", "seek", "notify-on", "notify-off"
  int x = 0, y = 0, size = 0;  // text

  static HostEvent Of(Kind kind, std::string name, std::string op = {}) {
    HostEvent e;
    e.kind = kind;
    e.name = std::move(name);
    e.op = std::move(op);
    return e;
  }
  static HostEvent TextAt(int x, int y, int size, std::string text) {
    HostEvent e = Of(Kind::Text, std::move(text));
    e.x = x;
    e.y = y;
    e.size = size;
    return e;
  }
};

// How loud the music and the sound effects play, in per cent, and whether anything
// sounds at all.
struct AudioGains {
  int music = 100;
  int effects = 100;
  bool muted = false;
};

// Plays sound effects. Without an initialised device nothing plays and nothing fails.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual bool Initialized() const = 0;
  // Makes a sound ready to play; index is its place in the sound list.
  virtual void Prepare(int index, const std::string& name, std::span<const uint8_t> wav) = 0;
  // Starts a prepared sound from its beginning; instances may overlap.
  virtual void Play(int index) = 0;
  // Applies to the music and the sounds playing now and to everything started later.
  virtual void SetGains(const AudioGains& gains) = 0;
};

// One music track's sound output. The media player keeps the position and notices the
// end of the track itself; the stream only makes the sound.
class MusicStream {
 public:
  virtual ~MusicStream() = default;
  virtual int32_t LengthMs() const = 0;
  virtual void Start(int32_t positionMs) = 0;
  virtual void Halt() = 0;
};

// A track kept by the clock alone: the headless host's, and the window's without a sound
// device.
class SilentMusic : public MusicStream {
 public:
  explicit SilentMusic(int32_t lengthMs) : lengthMs_(lengthMs) {}
  int32_t LengthMs() const override { return lengthMs_; }
  void Start(int32_t) override {}
  void Halt() override {}

 private:
  int32_t lengthMs_;
};

class Host {
 public:
  virtual ~Host() = default;

  // The millisecond clock the frame timer reads.
  virtual uint32_t Milliseconds() = 0;

  // Display.
  virtual bool CanDraw() = 0;
  virtual Surface& BackSurface() = 0;
  virtual TextRenderer& Text() = 0;
  // Shows the back surface (the window host waits for the display's next frame).
  virtual void Present() = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual const std::string& Caption() const = 0;

  // Input: keyboard and joystick merged; everything released while the window does not
  // have the focus. A key pressed and released since the last call still reads as held.
  virtual void ReadInput(InputStates& states, JoystickPosition& joystick) = 0;

  virtual AudioDevice& Audio() = 0;
  // Throws std::runtime_error when the file cannot be opened as music.
  virtual std::unique_ptr<MusicStream> OpenMusic(const std::filesystem::path& path) = 0;

  // A modal box with one OK button and the application title as caption; also written
  // to stderr. error marks the box of an error raised in a tick.
  virtual void ShowMessage(const std::string& text, bool error) = 0;

  // Ends the message loop once the current tick is over.
  virtual void Close() = 0;
  virtual bool Closing() const = 0;

  // A record of what the game did (the headless host keeps it; the window host ignores it).
  virtual void Record(const HostEvent& event) { (void)event; }
  // Whether Record keeps anything: an event that nobody keeps need not be built (the
  // heads-up texts are drawn every tick).
  virtual bool Recording() const { return false; }

  // Runs a callback from the message loop after the current tick: music notifications
  // arrive this way, never inside the command that caused them.
  void Post(std::function<void()> callback) { posted_.push_back(std::move(callback)); }

  // The frame timer that the loop drives, and the click handler of the playfield.
  void AttachTimer(TDXTimer* timer) { timer_ = timer; }
  std::function<void()> OnClick;

  // Music players are polled between ticks so that they notice the end of their track.
  void AttachPlayer(TMediaPlayer* player) { players_.push_back(player); }
  void DetachPlayer(TMediaPlayer* player);

 protected:
  // Runs the callbacks posted so far; those they post run in the next round.
  void RunPosted();
  TDXTimer* Timer() const { return timer_; }
  void PollPlayers();

 private:
  std::vector<std::function<void()>> posted_;
  TDXTimer* timer_ = nullptr;
  std::vector<TMediaPlayer*> players_;
};

}  // namespace zephyrion
