#include "platform/x11_connection.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace zephyrion {
namespace {

// Xlib's handler takes no context of its own. Its process ends after the handler: no
// destructor runs, nothing else touches the dead connection.
std::function<void(const std::string&)> connectionLost;

int ConnectionLost(Display* display) {
  if (connectionLost) connectionLost(DisplayString(display));
  std::_Exit(1);
}

}  // namespace

void WatchX11Connection(std::function<void(const std::string& display)> lost) {
  XSetIOErrorHandler(lost ? &ConnectionLost : nullptr);
  connectionLost = std::move(lost);
}

bool PaintX11WindowBlack(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  XSetWindowBackground(display, info.info.x11.window, BlackPixel(display, DefaultScreen(display)));
  return true;
}

}  // namespace zephyrion
