#include "platform/random.hpp"

#include <cstdio>
#include <cstdlib>

namespace zephyrion {

// A draw here would shift every later draw of the game: its replays and checksums would no
// longer match. No exception: the game must not go on from a half-finished tick.
void RandomGenerator::DrawnWhileLocked() {
  std::fputs(
      "zephyrion: the game's random generator was drawn from while the enhanced look "
      "was at work\n",
      stderr);
  std::abort();
}

}  // namespace zephyrion
