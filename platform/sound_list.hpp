// The sound device and the list of sound effects, looked up by index or by name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.hpp"

namespace zephyrion {

class TWaveItem {
 public:
  TWaveItem(int index, int slot, std::string name, int32_t durationMs)
      : index_(index), slot_(slot), name_(std::move(name)), durationMs_(durationMs) {}
  int Index() const { return index_; }
  // Where the sound device keeps it.
  int Slot() const { return slot_; }
  const std::string& Name() const { return name_; }
  int32_t DurationMs() const { return durationMs_; }

 private:
  int index_;
  int slot_;
  std::string name_;
  int32_t durationMs_;
};

class TDXSound {
 public:
  // recordedAs: how the sounds it plays are recorded by the host.
  explicit TDXSound(Host& host, HostEvent::Kind recordedAs = HostEvent::Kind::Sound)
      : host_(host), recordedAs_(recordedAs) {}
  // False on a machine without a working audio device: the game then runs silently.
  bool Initialized() const;
  // Starts the sound from its beginning and returns at once; does nothing while the
  // device is not initialised.
  void PlaySound(const TWaveItem& sound);
  Host& OwnerHost() const { return host_; }

 private:
  Host& host_;
  HostEvent::Kind recordedAs_;
};

class TDXWaveList {
 public:
  // The device keeps the list's sounds from firstSlot on, so that two lists can share it.
  explicit TDXWaveList(TDXSound& sound, int firstSlot = 0) : sound_(sound), firstSlot_(firstSlot) {}

  // When the sound device gets the sounds: all at once, or each when it is first played.
  enum class Preparing { AtLoad, OnFirstPlay };

  // Replaces the sounds with those of a sound-list file; throws on any failure. Sounds
  // prepared on their first play are read from the file again then, and until then take
  // no memory.
  void LoadFromFile(const std::filesystem::path& path, Preparing preparing = Preparing::AtLoad);
  // Makes the sound ready to play; false when it cannot be (the file is gone or changed
  // since it was loaded: said once on stderr, and the sound stays silent).
  bool Ready(const TWaveItem& sound);

  int Count() const { return static_cast<int>(items_.size()); }
  // Throws LookupError for an index out of range.
  const TWaveItem& SoundAt(int index) const;
  // Matches without regard to case; throws LookupError "Wave '<name>' が見つかりません".
  const TWaveItem& SoundNamed(std::string_view name) const;

 private:
  // A sound prepared on its first play: where it lies in its file, and how it stands.
  struct Deferred {
    enum class State : uint8_t { Ready, Pending, Silent };
    uint64_t offset = 0, length = 0;
    State state = State::Ready;
  };

  TDXSound& sound_;
  int firstSlot_;
  std::vector<TWaveItem> items_;
  std::filesystem::path path_;
  std::vector<Deferred> deferred_;  // by index
};

}  // namespace zephyrion
