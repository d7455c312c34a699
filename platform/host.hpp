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

#include "platform/held_input.hpp"
#include "platform/input_states.hpp"
#include "platform/panel.hpp"
#include "platform/settings.hpp"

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
  // Text: what was drawn in its place (the text in the player's language, or nothing).
  // A trace keeps the game's own text alone.
  std::string shown;

  static HostEvent Of(Kind kind, std::string name, std::string op = {}) {
    HostEvent e;
    e.kind = kind;
    e.name = std::move(name);
    e.op = std::move(op);
    return e;
  }
  static HostEvent TextAt(int x, int y, int size, std::string text, std::string shown) {
    HostEvent e = Of(Kind::Text, std::move(text));
    e.x = x;
    e.y = y;
    e.size = size;
    e.shown = std::move(shown);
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
  // The track started last plays round and round, from its end straight on at its start,
  // until it halts or another track starts: a loop that no media player restarts.
  virtual void LoopMusic() = 0;
  // Lowers the music by `decibels` for holdMs (it falls within a few milliseconds and comes
  // back within a quarter of a second): room for a big explosion.
  virtual void DuckMusic(float decibels, int32_t holdMs) = 0;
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

  // Input for the game: keyboard and joystick merged; everything released while the window
  // does not have the focus, and whatever was pressed while the game took no input (paused)
  // until it is let go. A key pressed and released since the last call still reads as held.
  void ReadInput(InputStates& states, JoystickPosition& joystick);

  virtual AudioDevice& Audio() = 0;
  // Throws std::runtime_error when the file cannot be opened as music.
  virtual std::unique_ptr<MusicStream> OpenMusic(const std::filesystem::path& path) = 0;

  // A modal box with one OK button and the application title as caption; also written
  // to stderr. error marks the box of an error raised in a tick; `below` is a line of the
  // enhanced look's under the text (the new high score), shown but never recorded.
  virtual void ShowMessage(const std::string& text, bool error, const std::string& below) = 0;

  // Ends the message loop once the current tick is over.
  virtual void Close() = 0;
  virtual bool Closing() const = 0;

  // Opens a panel over the frozen picture; it stays until it closes itself. No tick runs
  // meanwhile, and the first tick after it counts its time from the closing. Opened from
  // inside the open panel's Handle, it takes that panel's place once Handle returns.
  void OpenPanel(std::unique_ptr<Panel> panel);
  bool PanelOpen() const { return panel_ != nullptr; }
  // Called when a key that opens one of the game's screens is pressed (none is while a
  // panel is open).
  std::function<void(ScreenKey)> OnScreenKey;

  // What the player may change while the game runs (the options). The window host applies
  // them; the headless host only keeps them.
  virtual void SetGains(const AudioGains& gains);
  const AudioGains& Gains() const { return gains_; }
  // The window's enlargement (0: the largest that fits), and the largest that fits; 0
  // where the host has no window of its own to size (a page).
  virtual void SetWindowScale(int scale) { windowScale_ = scale; }
  int WindowScale() const { return windowScale_; }
  virtual int LargestWindowScale() const { return 0; }
  // Full screen at the desktop's own mode, or a window.
  virtual void SetFullScreen(bool fullScreen) { fullScreen_ = fullScreen; }
  virtual bool FullScreen() const { return fullScreen_; }
  // The keys the settings add to the game's actions.
  virtual void SetExtraKeys(const std::vector<ExtraKey>& keys) { extraKeys_ = keys; }
  const std::vector<ExtraKey>& ExtraKeys() const { return extraKeys_; }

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
  // A new press of the pause key (Tab, the controller's Start) while the game is paused.
  std::function<void()> OnPauseKey;

  // Music players are polled between ticks so that they notice the end of their track.
  void AttachPlayer(TMediaPlayer* player) { players_.push_back(player); }
  void DetachPlayer(TMediaPlayer* player);

 protected:
  // What the devices read now, as ReadInput gives it but for what was held back.
  virtual void ReadDevices(InputStates& states, JoystickPosition& joystick) = 0;
  // In every turn of the loop, before its tick and after it: while the game is paused (from
  // the pausing tick on) or a panel is open, the devices are read and held back from it,
  // and a new press of the pause key (Tab, the controller's Start) is told to OnPauseKey.
  void WatchWhilePaused();
  // Runs the callbacks posted so far; those they post run in the next round.
  void RunPosted();
  // A press for the open panel; closes it when the panel says so.
  void PressInPanel(const PanelInput& input);
  // Moves the open panel on (Panel::Advance); in every frame of the loop.
  void AdvancePanel();
  // The open panel over the frozen picture, on the back surface, when it has changed since
  // it was last drawn; returns whether it drew.
  bool DrawPanel();
  TDXTimer* Timer() const { return timer_; }
  void PollPlayers();

 private:
  HeldInput held_;
  std::unique_ptr<Panel> panel_;
  std::unique_ptr<Panel> nextPanel_;  // opened from inside panel_'s Handle
  bool handling_ = false;
  std::vector<uint32_t> frozen_;  // the picture the panel opened over, row after row
  bool panelChanged_ = false;
  AudioGains gains_;
  int windowScale_ = 1;
  bool fullScreen_ = false;
  std::vector<ExtraKey> extraKeys_;
  std::vector<std::function<void()>> posted_;
  TDXTimer* timer_ = nullptr;
  std::vector<TMediaPlayer*> players_;
};

}  // namespace zephyrion
