#pragma once

#include <cstdint>

namespace zephyrion {

class TForm1;

// A checksum of everything a game's course depends on: the game state, the form's
// counters, the random generator and every sprite, whose class it knows by its kind
// (SpriteKind), not its name. Replays compare it to find the first tick at which a
// playback differs from its recording.
uint64_t GameStateHash(const TForm1& form);

}  // namespace zephyrion
