#include "app/presentation/look_sounds.hpp"

#include <algorithm>
#include <iostream>

#include "platform/formats/enhanced_sounds.hpp"
#include "platform/host.hpp"

namespace zephyrion::look {
namespace {

// The device keeps the look's sounds after the game's own.
constexpr int kFirstSlot = 64;

}  // namespace

LookSounds::LookSounds(Host& host, const std::filesystem::path& dataDir)
    : sound_(host, HostEvent::Kind::LookSound),
      list_(sound_, kFirstSlot),
      path_(dataDir / kEnhancedSoundsFile) {}

// The list is read when the look first asks for a sound (a new game), not at start: the
// title is shown without it.
void LookSounds::ReadList() {
  listRead_ = true;
  try {
    list_.LoadFromFile(path_, TDXWaveList::Preparing::OnFirstPlay);
    lastStarted_.assign(list_.Count(), kNever);
  } catch (const std::exception& e) {
    std::cerr << "zephyrion: the enhanced look plays no sounds of its own (" << path_.string()
              << ": " << e.what() << ")\n";
  }
}

const TWaveItem* LookSounds::Find(std::string_view name) {
  if (!listRead_) ReadList();
  for (int i = 0; i < list_.Count(); ++i) {
    if (list_.SoundAt(i).Name() == name) return &list_.SoundAt(i);
  }
  return nullptr;
}

void LookSounds::Advance(int32_t elapsedMs) {
  nowMs_ += elapsedMs;
  std::erase_if(voiceEnds_, [&](int64_t end) { return end <= nowMs_; });
}

void LookSounds::Play(std::string_view name, int32_t gapMs) {
  const TWaveItem* item = Find(name);
  if (item == nullptr) return;
  int64_t& last = lastStarted_[static_cast<size_t>(item->Index())];
  if (last != kNever && nowMs_ - last < gapMs) return;
  if (voiceEnds_.size() >= kVoices || !list_.Ready(*item)) return;
  sound_.PlaySound(*item);
  last = nowMs_;
  voiceEnds_.push_back(nowMs_ + std::max(item->DurationMs(), 1));
}

void LookSounds::PlayCue(std::string_view name) {
  if (const TWaveItem* item = Find(name); item && list_.Ready(*item)) sound_.PlaySound(*item);
}

}  // namespace zephyrion::look
