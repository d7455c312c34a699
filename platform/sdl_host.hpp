// The window host: an SDL window showing the playfield, keyboard, joystick and game
// controllers, sound and music on SDL's audio device, and the message loop that drives the
// frame timer.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/frame_pacer.hpp"
#include "platform/geometry.hpp"
#include "platform/host.hpp"
#include "platform/settings.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace zephyrion {

class SdlAudio;
class SdlDevices;

struct WindowOptions {
  int scale = 1;                    // the window is the playfield enlarged this many times; 0: as
                                    // many times as fit the display
  bool fullScreen = false;          // take the screen at 800 x 600 with the playfield centred
  bool desktopFullScreen = false;   // start in full screen at the desktop's own mode
  AudioGains gains{};               // M switches gains.muted
  std::vector<ExtraKey> extraKeys;  // beside the game's own keys
  std::optional<std::string> controllerMappings;  // more of SDL's controller mappings
  std::filesystem::path fontCache{};  // where the font found is kept between runs (empty: nowhere)
  // The loop runs from a web page's animation frames, which follow the display: its rate
  // is measured from them, and the loop never sleeps.
  bool pageFrames = false;
};

// The window as the settings ask for it: its scale (1 where they give none), the volumes,
// the extra keys, and the controller mappings kept beside them.
WindowOptions WindowOptionsOf(const Settings& settings, Storage& storage);

class SdlHost : public Host {
 public:
  // Throws std::runtime_error when no window can be opened.
  explicit SdlHost(WindowOptions options);
  ~SdlHost() override;

  uint32_t Milliseconds() override;
  bool CanDraw() override { return renderer_ != nullptr; }
  Surface& BackSurface() override { return *surface_; }
  TextRenderer& Text() override { return *text_; }
  void Present() override;
  void SetCaption(const std::string& caption) override;
  const std::string& Caption() const override { return caption_; }
  AudioDevice& Audio() override;
  std::unique_ptr<MusicStream> OpenMusic(const std::filesystem::path& path) override;
  void ShowMessage(const std::string& text, bool error, const std::string& below) override;
  void Close() override { closing_ = true; }
  bool Closing() const override { return closing_; }
  void SetWindowScale(int scale) override;
  int LargestWindowScale() const override;
  void SetFullScreen(bool fullScreen) override;
  bool FullScreen() const override { return screen_ != Screen::Window; }
  void SetExtraKeys(const std::vector<ExtraKey>& keys) override;

  // Runs the message loop until the form closes.
  virtual void Run();
  // One frame of the loop: events, music, a tick when one is due, the picture shown.
  // Returns whether the frame timer ticked.
  bool RunFrame();
  // Handles the window system's pending events (input, focus, clicks, devices).
  void PumpEvents();
  // While set (a replay plays), the window's focus, keys, clicks and devices are not
  // passed on; closing the window and F11 still work.
  void IgnoreDevices(bool ignore) { ignoreDevices_ = ignore; }
  // The window, the screen at 800 x 600 (the playfield centred unscaled on white, as the
  // first argument 1 asks), or the screen at the desktop's own mode (the playfield at the
  // largest whole enlargement that fits, centred on black).
  enum class Screen { Window, Original, Desktop };
  // F11: from either full screen back to the window, from the window to the desktop's mode.
  void ToggleFullScreen();
  // M: everything silent, or back at the volumes of the settings.
  void ToggleMute();

  // Runs when the connection to the display breaks, just before the program ends with
  // status 1 (say, to save a recording).
  std::function<void()> OnDisplayLost;

 protected:
  void ReadDevices(InputStates& states, JoystickPosition& joystick) override;
  void SetFocus(bool focused);
  // Once a modal box has closed: nothing held before or pressed in it reaches the game,
  // the window shows the game again, and the next tick counts its time from now.
  void AfterModalBox();

 private:
  void OpenWindow();
  bool EnterOriginalMode(std::string& why);
  bool EnterDesktopMode(std::string& why);
  void HandleEvent(const SDL_Event& event);
  // A key or button for the open panel, or one that opens a screen; true when it was one.
  bool HandlePanelEvent(const SDL_Event& event);
  bool HandleBoxEvent(const SDL_Event& event, const Rect& okButton);
  // Where the playfield lies in the window's pixels.
  SDL_Rect PlayfieldPlace();
  // The last presented picture, with the message box's picture over it while one is up.
  void ShowFrame(SDL_Texture* box = nullptr, const Rect* boxBounds = nullptr);
  void MeasureFrame();

  // SDL itself: started before everything else and ended after it, also when the
  // constructor fails.
  struct SdlLibrary {
    SdlLibrary();
    ~SdlLibrary();
    SdlLibrary(const SdlLibrary&) = delete;
    SdlLibrary& operator=(const SdlLibrary&) = delete;
  } library_;
  WindowOptions options_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlDevices> devices_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<FramePacer> pacer_;
  std::string caption_;
  bool closing_ = false;
  bool focused_ = false;
  Screen screen_ = Screen::Window;
  bool ignoreDevices_ = false;
  bool frameChanged_ = true;  // the window does not show the last presented picture yet
  // ZEPHYRION_MEASURE_FRAMES=N: report the first presented tick, close after N.
  int measureFrames_ = 0;
  int framesMeasured_ = 0;
};

// The largest whole enlargement of the playfield that fits the first display's usable
// area; 1 when it cannot tell.
int LargestFittingScale(int usableWidth, int usableHeight);

}  // namespace zephyrion
