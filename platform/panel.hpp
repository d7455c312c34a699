// A screen of the game's own over the frozen picture (the options): while one is open the
// host runs no tick, hands it every key and button, and draws it over the picture that
// was showing when it opened. Nothing pressed while it is open reaches the game.
#pragma once

#include <cstdint>
#include <string>

namespace zephyrion {

class Surface;

// What a press means to a panel. Key: any other key of the keyboard (the panel may take
// it as a key to bind).
enum class PanelKey { Up, Down, Left, Right, Confirm, Back, Remove, Key };

struct PanelInput {
  PanelKey key = PanelKey::Key;
  int32_t keyCode = 0;  // the keyboard's key (SDL's key code); 0 for a button
  std::string keyName;  // SDL's name of that key ("Left Ctrl")
  bool repeat = false;  // a direction held on: the keyboard's repeat

  // A press that is no key of the keyboard (a controller's button).
  static PanelInput Button(PanelKey key) { return {key, 0, {}, false}; }
};

// The keys that open the game's screens; the host reports them in every state of the
// game, and the game decides whether a screen opens.
enum class ScreenKey { Options, Replays, Practice };

class Panel {
 public:
  virtual ~Panel() = default;
  // Draws the panel over the frozen picture, which the surface holds anew each time.
  virtual void Draw(Surface& surface) = 0;
  // One press; returns false when the panel closes.
  virtual bool Handle(const PanelInput& input) = 0;
  // In every frame of the loop, with the host's clock: a panel that plays something (a
  // replay) moves it on and says whether its picture changed.
  virtual bool Advance(uint32_t nowMs) {
    (void)nowMs;
    return false;
  }
};

}  // namespace zephyrion
