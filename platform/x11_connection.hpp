// The window host's connection to the X server. When the server goes away (it was stopped,
// the session ended), Xlib cannot go on and ends the process; the host gets its say first.
#pragma once

#include <functional>
#include <string>

struct SDL_Window;

namespace zephyrion {

// Runs lost(the display's name) when the connection to the X server breaks; then the
// process ends with status 1. An empty function stops watching.
void WatchX11Connection(std::function<void(const std::string& display)> lost);

// Has the X server fill the window with black wherever nothing has been drawn, so that
// it shows black from the moment it is mapped, without a picture sent and waited for.
// False when the window is no X11 window.
bool PaintX11WindowBlack(SDL_Window* window);

}  // namespace zephyrion
