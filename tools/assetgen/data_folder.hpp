// Writes the files of the Data folder: the ten the game loads (six image lists, the sound list
// and three music tracks) and the enhanced look's sound list and title loop; and the web
// page's Data folder, the same but for music of a lower bit rate. The same sources always
// give the same bytes.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "tools/assetgen/image_lists.hpp"

namespace zephyrion::assetgen {

void WriteImageLists(const std::vector<ImageListFile>& lists, const std::filesystem::path& dataDir);

// Sounds.dxw, EnhancedSounds.dxw and the music tracks (the game's three and the title loop)
// rendered from the note files in musicSource; into webDataDir too when there is one.
void WriteSoundsAndMusic(const std::filesystem::path& musicSource,
                         const std::filesystem::path& dataDir,
                         const std::optional<std::filesystem::path>& webDataDir);

}  // namespace zephyrion::assetgen
