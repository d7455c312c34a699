/*
 * Serializes the image and sound lists and writes them into their folders, creating those when
 * missing. The sound lists are made once and the same bytes go to both folders, while the music
 * step receives both paths itself.
 */
#include "tools/assetgen/data_folder.hpp"

#include "platform/formats/asset_files.hpp"
#include "platform/formats/enhanced_sounds.hpp"
#include "platform/formats/file_io.hpp"
#include "tools/assetgen/audio/audio.hpp"

namespace zephyrion::assetgen {

void WriteImageLists(const std::vector<ImageListFile>& lists,
                     const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  for (const ImageListFile& list : lists) {
    WriteFileBytes(dataDir / list.fileName, SerializeImageList(list.items));
  }
}

void WriteSoundsAndMusic(const std::filesystem::path& musicSource,
                         const std::filesystem::path& dataDir,
                         const std::optional<std::filesystem::path>& webDataDir) {
  // Both lists are complete before the first write, so a failure while making them leaves the
  // folders untouched.
  const std::vector<uint8_t> sounds = SerializeSoundList(MakeSounds());
  const std::vector<uint8_t> enhanced = SerializeSoundList(MakeEnhancedSounds());
  // Wrapping dataDir lets both targets share one loop, where an unset webDataDir is skipped.
  for (const auto& dir : {std::optional(dataDir), webDataDir}) {
    if (!dir) continue;
    std::filesystem::create_directories(*dir);
    WriteFileBytes(*dir / "Sounds.dxw", sounds);
    WriteFileBytes(*dir / kEnhancedSoundsFile, enhanced);
  }
  MakeMusic(musicSource, dataDir, webDataDir);
}

}  // namespace zephyrion::assetgen
