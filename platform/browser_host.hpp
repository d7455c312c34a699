// The browser host: the window host inside a web page. The page's canvas is the window
// (the page enlarges it), the browser's animation frames run the loop and the frame pacer
// decides in each of them whether the game ticks, and the page's focus is the window's.
// Everything runs on the page's one thread, in its frame callbacks and event handlers; a
// page cannot wait inside a frame for a click, so the modal box is the browser's own. A
// page has nothing to quit to: the game never closes.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/sdl_host.hpp"

namespace zephyrion {

class BrowserHost : public SdlHost {
 public:
  // The window's scale, full screen and frames are the page's; the rest of the options
  // (sound, keys, controllers) count as on the desktop.
  explicit BrowserHost(WindowOptions options);

  // The browser's alert: the page stops until it is closed, so no tick runs behind it.
  void ShowMessage(const std::string& text, bool error, const std::string& below) override;
  // The page sizes the playfield and takes full screen from its own button.
  int LargestWindowScale() const override { return 0; }
  void Close() override {}

  // Hands the loop to the browser and returns at once.
  void Run() override;

  // Runs on every reading of the devices and may change it: the page's touch controls
  // join the keys there.
  std::function<void(InputStates&)> OnRead;
  // A tap on the playfield: a click for the game, or Back for the open screen.
  void Tap();

  // Animation frames and game ticks since the loop started.
  int64_t Frames() const { return frames_; }
  int64_t Ticks() const { return ticks_; }
  // When the first tick's picture went to the canvas, in the page's milliseconds since it
  // began to load; -1 before.
  double FirstFrameMs() const { return firstFrameMs_; }

 protected:
  void ReadDevices(InputStates& states, JoystickPosition& joystick) override;

 private:
  static void Frame(void* host);

  int64_t frames_ = 0;
  int64_t ticks_ = 0;
  double firstFrameMs_ = -1;
};

}  // namespace zephyrion
