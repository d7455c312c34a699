// The window host: an SDL window showing the playfield, keyboard and joystick, sound
// and music through SDL_mixer, and the message loop that drives the frame timer.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/frame_pacer.hpp"
#include "platform/host.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _SDL_Joystick;
typedef struct _SDL_Joystick SDL_Joystick;
union SDL_Event;

namespace zephyrion {

class SdlAudio;

struct WindowOptions {
  int scale = 1;            // the window is the playfield enlarged this many times
  bool fullScreen = false;  // take the screen at 800 x 600 with the playfield centred
};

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
  void ReadInput(InputStates& states, JoystickPosition& joystick) override;
  AudioDevice& Audio() override;
  std::unique_ptr<MusicStream> OpenMusic(const std::filesystem::path& path) override;
  void ShowMessage(const std::string& text, bool error) override;
  void Close() override { closing_ = true; }
  bool Closing() const override { return closing_; }

  // Runs the message loop until the form closes.
  void Run();
  // Handles the window system's pending events (input, focus, clicks, devices).
  void PumpEvents();

 private:
  void OpenWindow();
  bool EnterFullScreen(std::string& why);
  void HandleEvent(const SDL_Event& event);
  void SetFocus(bool focused);
  void OpenJoystick();
  void ShowFrame();

  WindowOptions options_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<Surface> surface_;
  std::unique_ptr<SdlAudio> audio_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Joystick* joystick_ = nullptr;
  std::unique_ptr<FramePacer> pacer_;
  std::string caption_;
  bool closing_ = false;
  bool focused_ = false;
  bool fullScreen_ = false;
  std::map<int, InputStates> heldKeys_;  // by scancode: what each key held now turns on
  InputStates pressedSinceRead_;         // so that a quick tap is never lost
};

}  // namespace zephyrion
