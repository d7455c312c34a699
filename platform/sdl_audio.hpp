// Sound effects and music on SDL's audio device, mixed by AudioMixer. A machine without a
// working audio device runs silently: the device then reads as not initialised and music
// is kept by the clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/audio_mixer.hpp"
#include "platform/host.hpp"

namespace zephyrion {

class Mp3Decoder;

class SdlAudio : public AudioDevice {
 public:
  // Opens the audio device; on failure says why on stderr and stays silent.
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Initialized() const override { return device_ != 0; }
  void Prepare(int index, const std::string& name, std::span<const uint8_t> wav) override;
  void Play(int index) override;
  void SetGains(const AudioGains& gains) override;

  // Throws std::runtime_error when the file is no MP3 track.
  std::unique_ptr<MusicStream> OpenMusic(const std::filesystem::path& path);

 private:
  class Track;
  // Only one track sounds at a time: the one started last.
  void StartMusic(Mp3Decoder& decoder);
  void StopMusic(const Mp3Decoder& decoder);

  uint32_t device_ = 0;
  AudioMixer mixer_;
};

}  // namespace zephyrion
