// Sound effects and music on SDL's audio device, mixed by AudioMixer. A machine without a
// working audio device runs silently: the device then reads as not initialised and music
// is kept by the clock. Opening the device takes a while (ALSA's configuration, a sound
// server), so the window opens it once its first picture is shown; until then the sounds
// and tracks it is given wait in the mixer.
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
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the audio device, the first time only; on failure says why on stderr, drops what
  // the mixer holds and stays silent.
  void Open();

  // Until Open fails: a device that is still to open counts as one.
  bool Initialized() const override { return mixer_ != nullptr; }
  void Prepare(int index, const std::string& name, std::span<const uint8_t> wav) override;
  void Play(int index) override;
  void SetGains(const AudioGains& gains) override;
  void LoopMusic() override;
  void DuckMusic(float decibels, int32_t holdMs) override;

  // Throws std::runtime_error when the file is no MP3 track.
  std::unique_ptr<MusicStream> OpenMusic(const std::filesystem::path& path);

 private:
  class Track;
  // Only one track sounds at a time: the one started last.
  void StartMusic(Mp3Decoder& decoder);
  void StopMusic(const Mp3Decoder& decoder);

  bool opened_ = false;  // Open has run
  uint32_t device_ = 0;
  std::unique_ptr<AudioMixer> mixer_ = std::make_unique<AudioMixer>();
};

}  // namespace zephyrion
