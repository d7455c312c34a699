#include "tools/assetgen/data_folder.hpp"

#include "platform/formats/asset_files.hpp"
#if ZEPHYRION_ASSETGEN_WITH_AUDIO
#include "tools/assetgen/audio/audio.hpp"
#endif

namespace zephyrion::assetgen {

void WriteImageLists(const std::vector<ImageListFile>& lists,
                     const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  for (const ImageListFile& list : lists) {
    WriteFileBytes(dataDir / list.fileName, SerializeImageList(list.items));
  }
}

void WriteSoundsAndMusic(const std::filesystem::path& musicSource,
                         const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
#if ZEPHYRION_ASSETGEN_WITH_AUDIO
  WriteFileBytes(dataDir / "Sounds.dxw", SerializeSoundList(MakeSounds()));
  MakeMusic(musicSource, dataDir);
#else
  (void)musicSource;
#endif
}

}  // namespace zephyrion::assetgen
