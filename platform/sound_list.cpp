/*
 * Loads a list of sounds and plays them through the host's audio device. LoadFromFile gives each
 * record a slot and either hands its data to the device or notes where it lies in the file; Ready
 * fetches noted data later. PlaySound does not call Ready, so with OnFirstPlay the caller must do
 * so first.
 */
#include "platform/sound_list.hpp"

#include <iostream>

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
  // Comes after the check, so nothing is recorded while the device is not initialised.
  host_.Record(HostEvent::Of(recordedAs_, sound.Name()));
  host_.Audio().Play(sound.Slot());
}

void TDXWaveList::LoadFromFile(const std::filesystem::path& path, Preparing preparing) {
  // Emptied before the file is read: if reading or parsing throws, the list stays empty instead of
  // keeping the old sounds.
  items_.clear();
  deferred_.clear();
  const std::vector<SoundRecord> records = ParseSoundList(ReadFileBytes(path));
  std::vector<TWaveItem> loaded;
  // Entries start as Ready and stay so unless marked Pending below, so Ready has nothing to fetch
  // for sounds prepared here.
  std::vector<Deferred> deferred(records.size());
  AudioDevice& device = sound_.OwnerHost().Audio();
  for (size_t i = 0; i < records.size(); ++i) {
    const int index = static_cast<int>(i);
    loaded.emplace_back(index, firstSlot_ + index, records[i].name, records[i].DurationMs());
    if (!device.Initialized()) continue;
    if (preparing == Preparing::OnFirstPlay) {
      deferred[i] = {records[i].wavOffset, records[i].wav.size(), Deferred::State::Pending};
    } else {
      device.Prepare(firstSlot_ + index, records[i].name, records[i].wav);
    }
  }
  items_ = std::move(loaded);
  deferred_ = std::move(deferred);
  path_ = path;
}

bool TDXWaveList::Ready(const TWaveItem& sound) {
  if (sound.Index() >= static_cast<int>(deferred_.size())) return true;
  Deferred& deferred = deferred_[sound.Index()];
  // Silent is final until the next load, so a failed sound is neither read nor reported again.
  if (deferred.state != Deferred::State::Pending) return deferred.state == Deferred::State::Ready;
  try {
    sound_.OwnerHost().Audio().Prepare(sound.Slot(), sound.Name(),
                                       ReadFileRange(path_, deferred.offset, deferred.length));
    deferred.state = Deferred::State::Ready;
  } catch (const std::exception& e) {
    std::cerr << "zephyrion: the sound " << sound.Name() << " stays silent (" << e.what() << ")\n";
    deferred.state = Deferred::State::Silent;
  }
  return deferred.state == Deferred::State::Ready;
}

const TWaveItem& TDXWaveList::SoundAt(int index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
  return items_[index];
}

// Of two sounds with the same name the first wins. The reference holds until the next
// LoadFromFile.
const TWaveItem& TDXWaveList::SoundNamed(std::string_view name) const {
  for (const auto& item : items_) {
    if (SameAssetName(item.Name(), name)) return item;
  }
  throw LookupError("Wave '" + std::string(name) + "' が見つかりません");
}

}  // namespace zephyrion
