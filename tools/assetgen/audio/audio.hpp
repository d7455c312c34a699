// Sound effects and music of the generated Data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/formats/asset_files.hpp"

namespace zephyrion::assetgen {

// The sound effects of Sounds.dxw in list order: item 0 is the hit sound; "Playerbom"
// and "BossBom" are found by name.
std::vector<SoundRecord> MakeSounds();

// The sound effects of the enhanced look, in the order and under the names of
// platform/formats/enhanced_sounds.hpp.
std::vector<SoundRecord> MakeEnhancedSounds();

// Renders the music tracks from their note files under sourceDir and writes
// dataDir/BGM1.mp3 (stage), BGM2.mp3 (boss), BGM3.mp3 (final battle) and Title.mp3 (the
// enhanced look's title loop); with webDataDir, the same tracks at the web page's lower
// bit rate there too.
void MakeMusic(const std::filesystem::path& sourceDir, const std::filesystem::path& dataDir,
               const std::optional<std::filesystem::path>& webDataDir = std::nullopt);

}  // namespace zephyrion::assetgen
