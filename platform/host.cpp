#include "platform/host.hpp"

#include <algorithm>

#include "platform/media_player.hpp"

namespace zephyrion {

void Host::DetachPlayer(TMediaPlayer* player) {
  players_.erase(std::remove(players_.begin(), players_.end(), player), players_.end());
}

void Host::PollPlayers() {
  for (TMediaPlayer* player : players_)
    player->Poll();
}

void Host::RunPosted() {
  // What the callbacks post waits for the next turn of the loop, as a message posted
  // from a handler would: a notification that causes another one cannot hold the loop.
  std::vector<std::function<void()>> due;
  due.swap(posted_);
  for (auto& callback : due)
    callback();
}

}  // namespace zephyrion
