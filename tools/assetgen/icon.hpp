// The desktop icon: the player's ship on a night-blue tile.
#pragma once

#include <filesystem>

namespace zephyrion::assetgen {

// Writes zephyrion.png at sizes 48, 128, 192, 256 and 512 into DIR/<size>x<size>/apps/, the
// layout of an icon theme (a browser installs the web page only with a 192 and a 512).
void WriteIcons(const std::filesystem::path& dir);

}  // namespace zephyrion::assetgen
