#include "platform/x11_connection.hpp"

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

}  // namespace zephyrion
