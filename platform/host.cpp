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
  // Callbacks may post further callbacks; those run in the same round.
  for (size_t i = 0; i < posted_.size(); ++i) {
    auto callback = std::move(posted_[i]);
    callback();
  }
  posted_.clear();
}

}  // namespace zephyrion
