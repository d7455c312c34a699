// Sound effects and music through SDL_mixer. A machine without a working audio device
// runs silently: the device then reads as not initialised and music is kept by the clock.
#pragma once

#include <memory>
#include <vector>

#include "platform/host.hpp"

struct Mix_Chunk;

namespace zephyrion {

class SdlAudio : public AudioDevice {
 public:
  // Opens the audio device; on failure says why on stderr and stays silent.
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Initialized() const override { return open_; }
  void Prepare(int index, const std::string& name, std::span<const uint8_t> wav) override;
  void Play(int index) override;
  void SetGains(const AudioGains& gains) override;

  std::unique_ptr<MusicStream> OpenMusic(const std::filesystem::path& path);

 private:
  struct Voice {
    int sound = -1;
    uint64_t startedAt = 0;  // order of starts, to find the oldest
  };
  int ChannelFor(int sound);

  bool open_ = false;
  bool mp3_ = false;
  std::vector<Mix_Chunk*> chunks_;
  std::vector<Voice> voices_;
  uint64_t starts_ = 0;
};

}  // namespace zephyrion
