// Writes the files of the Data folder: the ten the game loads (six image lists, the sound list
// and three music tracks) and the sound list of the enhanced look. The same sources always
// give the same bytes.
#pragma once

#include <filesystem>
#include <vector>

#include "tools/assetgen/image_lists.hpp"

namespace zephyrion::assetgen {

void WriteImageLists(const std::vector<ImageListFile>& lists, const std::filesystem::path& dataDir);

// Sounds.dxw, EnhancedSounds.dxw and the three music tracks rendered from the note files in
// musicSource.
void WriteSoundsAndMusic(const std::filesystem::path& musicSource,
                         const std::filesystem::path& dataDir);

}  // namespace zephyrion::assetgen
