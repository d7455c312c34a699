#include "platform/browser_host.hpp"

#include <SDL.h>
#include <emscripten.h>

#include <iostream>

namespace zephyrion {
namespace {

// A page opened in the background, or whose address bar has the focus, starts without it.
EM_JS(int, PageHasFocus, (), { return document.hasFocus() ? 1 : 0; });
EM_JS(void, Alert, (const char* text), { alert(UTF8ToString(text)); });
// The canvas holds the frame's picture: the page shows it, enlarged, and hears whether one
// of the game's screens is open.
EM_JS(void, TellPageFrameShown, (int panelOpen), { Module.zephyrion.frameShown(panelOpen != 0); });

WindowOptions InThePage(WindowOptions options) {
  options.scale = 1;
  options.fullScreen = false;
  options.desktopFullScreen = false;
  options.pageFrames = true;
  return options;
}

}  // namespace

BrowserHost::BrowserHost(WindowOptions options) : SdlHost(InThePage(std::move(options))) {
  // The game reads keys, never text: without text input SDL keeps every key it sees from
  // the browser (no scrolling on arrows and Space, no focus change on Tab). The page
  // passes the browser's own keys (reload, developer tools) around SDL.
  SDL_StopTextInput();
}

void BrowserHost::ShowMessage(const std::string& text, bool error, const std::string& below) {
  std::cerr << "zephyrion: " << text << '\n';
  (void)error;  // the browser has one kind of box
  Alert((below.empty() ? text : text + "\n" + below).c_str());
  AfterModalBox();
}

void BrowserHost::ReadDevices(InputStates& states, JoystickPosition& joystick) {
  SdlHost::ReadDevices(states, joystick);
  if (OnRead) OnRead(states);
}

void BrowserHost::Tap() {
  if (PanelOpen()) {
    PressInPanel(PanelInput::Button(PanelKey::Back));
  } else if (OnClick) {
    OnClick();
  }
}

void BrowserHost::Run() {
  SetFocus(PageHasFocus() != 0);
  emscripten_set_main_loop_arg(&BrowserHost::Frame, this, 0, 0);
}

void BrowserHost::Frame(void* data) {
  auto& host = *static_cast<BrowserHost*>(data);
  ++host.frames_;
  if (host.RunFrame() && host.ticks_++ == 0) host.firstFrameMs_ = emscripten_get_now();
  TellPageFrameShown(host.PanelOpen() ? 1 : 0);
}

}  // namespace zephyrion
