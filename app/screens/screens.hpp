// The game's own screens around the play: Options opens on O (or the controller's Back) on
// the title, over the frozen title picture, and only there: in a game, paused, or behind
// the clear screen the key does nothing.
#pragma once

#include "app/live_settings.hpp"
#include "platform/panel.hpp"

namespace zephyrion {

class Host;
class Storage;
class TForm1;

class Screens {
 public:
  // Listens to the host's screen keys until it goes.
  Screens(Host& host, TForm1& form, Storage& storage);
  ~Screens();
  Screens(const Screens&) = delete;
  Screens& operator=(const Screens&) = delete;

 private:
  void Open(ScreenKey key);

  Host& host_;
  TForm1& form_;
  LiveSettings settings_;
};

}  // namespace zephyrion
