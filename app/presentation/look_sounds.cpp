#include "app/presentation/look_sounds.hpp"

#include <iostream>

#include "platform/formats/enhanced_sounds.hpp"
#include "platform/host.hpp"

namespace zephyrion::look {
namespace {

// The device keeps the look's sounds after the game's own.
constexpr int kFirstSlot = 64;

}  // namespace

LookSounds::LookSounds(Host& host, const std::filesystem::path& dataDir)
    : sound_(host, HostEvent::Kind::LookSound), list_(sound_, kFirstSlot) {
  const std::filesystem::path path = dataDir / kEnhancedSoundsFile;
  try {
    list_.LoadFromFile(path);
    lastStarted_.assign(list_.Count(), kNever);
  } catch (const std::exception& e) {
    std::cerr << "zephyrion: the enhanced look plays no sounds of its own (" << path.string()
              << ": " << e.what() << ")\n";
  }
}

void LookSounds::Play(std::string_view name, int32_t gapMs) {
  for (int i = 0; i < list_.Count(); ++i) {
    const TWaveItem& item = list_.SoundAt(i);
    if (item.Name() != name) continue;
    int64_t& last = lastStarted_[i];
    if (last != kNever && nowMs_ - last < gapMs) return;
    sound_.PlaySound(item);
    last = nowMs_;
    return;
  }
}

}  // namespace zephyrion::look
