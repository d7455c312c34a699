#include "app/presentation/look_sounds.hpp"

#include <algorithm>
#include <iostream>

#include "platform/formats/enhanced_sounds.hpp"
#include "platform/host.hpp"

namespace zephyrion::look {
namespace {

// The device keeps the look's sounds after the game's own.
constexpr int kFirstSlot = 64;
// Under the bomb's boom (the bomb's, and a fallen boss's last blast) the music steps back
// while the blast and its shockwave sound, and comes back as the rumble dies away.
constexpr float kDuckDecibels = 3.5f;
constexpr int32_t kDuckMs = 1200;

}  // namespace

LookSounds::LookSounds(Host& host, const std::filesystem::path& dataDir)
    : host_(host),
      sound_(host, HostEvent::Kind::LookSound),
      list_(sound_, kFirstSlot),
      path_(dataDir / kEnhancedSoundsFile),
      titlePath_(dataDir / kTitleLoopFile) {}

LookSounds::~LookSounds() = default;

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
  if (name == kBombSound) DuckMusic();
}

void LookSounds::DuckMusic() {
  host_.Audio().DuckMusic(kDuckDecibels, kDuckMs);
}

void LookSounds::PlayCue(std::string_view name) {
  if (const TWaveItem* item = Find(name); item && list_.Ready(*item)) sound_.PlaySound(*item);
}

void LookSounds::OpenTitle() {
  titleOpened_ = true;
  try {
    title_ = host_.OpenMusic(titlePath_);
  } catch (const std::exception& e) {
    std::cerr << "zephyrion: the enhanced look's title stays silent (" << e.what() << ")\n";
  }
}

void LookSounds::PlayTitleLoop() {
  if (!titleOpened_) OpenTitle();
  if (!title_ || titleSounding_) return;
  title_->Start(0);
  host_.Audio().LoopMusic();
  titleSounding_ = true;
}

void LookSounds::StopTitleLoop() {
  if (!titleSounding_) return;
  title_->Halt();
  titleSounding_ = false;
}

}  // namespace zephyrion::look
