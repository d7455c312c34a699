#include "platform/sound_list.hpp"

#include "platform/formats/asset_files.hpp"
#include "platform/formats/asset_names.hpp"
#include "platform/formats/file_io.hpp"
#include "platform/host.hpp"
#include "platform/lookup_error.hpp"

namespace zephyrion {

bool TDXSound::Initialized() const {
  return host_.Audio().Initialized();
}

void TDXSound::PlaySound(const TWaveItem& sound) {
  if (!Initialized()) return;
  host_.Record(HostEvent::Of(recordedAs_, sound.Name()));
  host_.Audio().Play(sound.Slot());
}

void TDXWaveList::LoadFromFile(const std::filesystem::path& path) {
  items_.clear();
  const std::vector<SoundRecord> records = ParseSoundList(ReadFileBytes(path));
  std::vector<TWaveItem> loaded;
  AudioDevice& device = sound_.OwnerHost().Audio();
  for (size_t i = 0; i < records.size(); ++i) {
    const int index = static_cast<int>(i);
    loaded.emplace_back(index, firstSlot_ + index, records[i].name, records[i].DurationMs());
    if (device.Initialized()) device.Prepare(firstSlot_ + index, records[i].name, records[i].wav);
  }
  items_ = std::move(loaded);
}

const TWaveItem& TDXWaveList::SoundAt(int index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
  return items_[index];
}

const TWaveItem& TDXWaveList::SoundNamed(std::string_view name) const {
  for (const auto& item : items_) {
    if (SameAssetName(item.Name(), name)) return item;
  }
  throw LookupError("Wave '" + std::string(name) + "' が見つかりません");
}

}  // namespace zephyrion
