// The headless host: no window and no audio device. It renders offscreen, takes input,
// clock, focus and clicks from its caller, records every sound, music command,
// notification, text and message as an event, and plays music silently by the clock so
// that tracks still end when they would.
#pragma once

#include <memory>
#include <vector>

#include "platform/host.hpp"

namespace zephyrion {

struct HeadlessOptions {
  // With false the sound device reads as not initialised, as on a machine without audio.
  bool soundDevice = true;
  // With false nobody reads the events: they are dropped as they come.
  bool recordEvents = true;
  int32_t surfaceWidth = 392;
  int32_t surfaceHeight = 478;
  // Where the sounds and the music go (a replay watched in the window: to its sound
  // device); none: they are only recorded, and the music is kept by the clock.
  AudioDevice* audio = nullptr;
  std::function<std::unique_ptr<MusicStream>(const std::filesystem::path&)> openMusic = {};
  // The text renderer to share (the window's, which has found its font); none: its own.
  TextRenderer* text = nullptr;
};

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(HeadlessOptions options = {});
  ~HeadlessHost() override;

  uint32_t Milliseconds() override { return clock_; }
  bool CanDraw() override { return true; }
  Surface& BackSurface() override { return *surface_; }
  TextRenderer& Text() override { return *text_; }
  void Present() override {}
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  const std::string& Caption() const override { return caption_; }
  AudioDevice& Audio() override { return audio_ ? *audio_ : *forwardedAudio_; }
  std::unique_ptr<MusicStream> OpenMusic(const std::filesystem::path& path) override;
  void ShowMessage(const std::string& text, bool error, const std::string& below) override;
  void Close() override;
  bool Closing() const override { return closing_; }
  void Record(const HostEvent& event) override {
    if (recordEvents_) events_.push_back(event);
  }
  bool Recording() const override { return recordEvents_; }
  // The window's largest enlargement, as if a display twice the playfield's size were there.
  int LargestWindowScale() const override { return 2; }

  // What the devices read from the next ReadInput on.
  void SetInput(InputStates held, JoystickPosition joystick = {});
  // The window gains or loses the focus: the frame timer starts or stops.
  void SetFocus(bool focused);
  // A click on the playfield.
  void Click();
  // A key that opens one of the game's screens, pressed.
  void PressScreenKey(ScreenKey key);
  // A key or button pressed while a panel is open.
  void PressInPanel(const PanelInput& input) { Host::PressInPanel(input); }

  // One frame slot of the display: the clock moves on by lagMs, music players and
  // posted callbacks run, then the frame timer ticks if it is running. Returns whether
  // it ticked.
  bool RunFrameSlot(int32_t lagMs);

  std::vector<HostEvent> TakeEvents();

 protected:
  void ReadDevices(InputStates& states, JoystickPosition& joystick) override;

 private:
  uint32_t clock_ = 0;
  bool focused_ = false;
  bool closing_ = false;
  bool recordEvents_;
  AudioDevice* forwardedAudio_;
  std::function<std::unique_ptr<MusicStream>(const std::filesystem::path&)> openMusic_;
  std::unique_ptr<TextRenderer> ownText_;
  TextRenderer* text_;
  std::string caption_;
  InputStates held_;
  JoystickPosition joystick_;
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<AudioDevice> audio_;
  std::vector<HostEvent> events_;
};

}  // namespace zephyrion
