// The desktop icon: the player's ship on a night-blue tile.
#pragma once

#include <filesystem>

namespace zephyrion::assetgen {

// Writes zephyrion.png at sizes 48, 128 and 256 into DIR/<size>x<size>/apps/, the layout
// of an icon theme.
void WriteIcons(const std::filesystem::path& dir);

}  // namespace zephyrion::assetgen
