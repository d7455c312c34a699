#include "platform/sdl_audio.hpp"

#include <SDL.h>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <iostream>

#include "platform/mp3_decoder.hpp"

namespace zephyrion {
namespace {

constexpr uint16_t kDeviceSamples = 1024;  // about 23 ms a callback

// Holds the device's lock for as long as it lives: the mixer is not to change while the
// device's thread mixes. Before the device is open no thread mixes.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
  }
  ~DeviceLock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
  }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// ALSA prints every step of a failed open on stderr ("ALSA lib confmisc.c:855:(parse_card)
// cannot find card '0'", eight lines and more) before SDL hands the reason back, which the
// game says in one line. SDL loads the library when it tries ALSA; loaded here first, the
// same library takes a handler that says nothing. It stays loaded for the process.
#ifndef __EMSCRIPTEN__
void SayNothing(const char*, int, const char*, int, const char*, ...) {}
#endif

void QuietAlsa() {
#ifndef __EMSCRIPTEN__
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (alsa == nullptr) return;
  const auto setHandler =
      reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&SayNothing);
#endif
}

}  // namespace

class SdlAudio::Track : public MusicStream {
 public:
  Track(SdlAudio& audio, std::unique_ptr<Mp3Decoder> decoder)
      : audio_(audio), decoder_(std::move(decoder)) {}
  ~Track() override { Halt(); }
  int32_t LengthMs() const override { return decoder_->LengthMs(); }
  void Start(int32_t positionMs) override {
    Halt();
    decoder_->SeekMs(positionMs);
    audio_.StartMusic(*decoder_);
  }
  void Halt() override { audio_.StopMusic(*decoder_); }

 private:
  SdlAudio& audio_;
  std::unique_ptr<Mp3Decoder> decoder_;
};

SdlAudio::SdlAudio() = default;

void SdlAudio::Open() {
  if (opened_) return;
  opened_ = true;
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "zephyrion: no sound (" << SDL_GetError() << ")\n";
    mixer_.reset();
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = AudioMixer::kRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = AudioMixer::kChannels;
  wanted.samples = kDeviceSamples;
  wanted.userdata = mixer_.get();
  wanted.callback = [](void* mixer, Uint8* stream, int bytes) {
    static_cast<AudioMixer*>(mixer)->Mix(
        {reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)});
  };
  // SDL converts the mix to whatever the hardware wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    std::cerr << "zephyrion: no sound (" << SDL_GetError() << ")\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixer_.reset();
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Prepare(int index, const std::string& name, std::span<const uint8_t> wav) {
  if (!mixer_) return;
  const DeviceLock lock(device_);
  mixer_->Prepare(index, name, wav);
}

void SdlAudio::Play(int index) {
  if (!mixer_) return;
  const DeviceLock lock(device_);
  mixer_->Play(index);
}

void SdlAudio::SetGains(const AudioGains& gains) {
  if (!mixer_) return;
  const DeviceLock lock(device_);
  mixer_->SetGains(gains);
}

void SdlAudio::LoopMusic() {
  if (!mixer_) return;
  const DeviceLock lock(device_);
  mixer_->LoopMusic();
}

void SdlAudio::DuckMusic(float decibels, int32_t holdMs) {
  if (!mixer_) return;
  const DeviceLock lock(device_);
  mixer_->DuckMusic(decibels, holdMs);
}

// A track opened before a failed Open stays silent.
void SdlAudio::StartMusic(Mp3Decoder& decoder) {
  if (!mixer_) return;
  const DeviceLock lock(device_);
  mixer_->SetMusic(&decoder);
}

void SdlAudio::StopMusic(const Mp3Decoder& decoder) {
  if (!mixer_) return;
  const DeviceLock lock(device_);
  if (mixer_->Music() == &decoder) mixer_->SetMusic(nullptr);
}

std::unique_ptr<MusicStream> SdlAudio::OpenMusic(const std::filesystem::path& path) {
  auto decoder = std::make_unique<Mp3Decoder>(path);
  if (!mixer_) return std::make_unique<SilentMusic>(decoder->LengthMs());
  return std::make_unique<Track>(*this, std::move(decoder));
}

}  // namespace zephyrion
