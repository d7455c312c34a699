// How the game is shown and heard. The classic look is the game's own picture and its
// three sounds; the enhanced look lays a moving background, explosions, a boss bar and
// more sounds around the same game, which plays exactly alike in both.
#pragma once

#include <optional>
#include <string_view>

namespace zephyrion {

enum class Look { Classic, Enhanced };

// "classic" or "enhanced".
std::optional<Look> ParseLook(std::string_view text);

}  // namespace zephyrion
