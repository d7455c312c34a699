// The game's own screens around the play, over the frozen title picture and only there (in
// a game, paused, or behind the clear screen their keys do nothing): Options on O (or the
// controller's Back), the replays and the score table on R, Practice on P.
#pragma once

#include <optional>

#include "app/live_settings.hpp"
#include "app/screens/practice_panel.hpp"
#include "platform/panel.hpp"
#include "platform/replay_shelf.hpp"

namespace zephyrion {

class Host;
class Storage;
class TForm1;

class Screens {
 public:
  // Listens to the host's screen keys until it goes. Without a shelf of replays, R shows
  // the table alone.
  Screens(Host& host, TForm1& form, Storage& storage, std::optional<ReplayShelf> replays = {});
  ~Screens();
  Screens(const Screens&) = delete;
  Screens& operator=(const Screens&) = delete;

 private:
  void Open(ScreenKey key);

  Host& host_;
  TForm1& form_;
  Storage& storage_;
  LiveSettings settings_;
  std::optional<ReplayShelf> replays_;
  PracticeWatch practice_;
};

}  // namespace zephyrion
