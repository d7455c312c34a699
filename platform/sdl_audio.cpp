#include "platform/sdl_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <iostream>
#include <stdexcept>

#include "platform/formats/asset_files.hpp"
#include "platform/formats/file_io.hpp"
#include "platform/formats/mp3_info.hpp"

namespace zephyrion {
namespace {

constexpr int kChannels = 32;
// A sound started every tick (the shield's pulse) reuses its oldest voice instead of
// piling up.
constexpr int kVoicesPerSound = 3;

// Only one track sounds at a time; the stream that started last owns the output.
class MixerMusic : public MusicStream {
 public:
  MixerMusic(Mix_Music* music, int32_t lengthMs) : music_(music), lengthMs_(lengthMs) {}
  ~MixerMusic() override {
    Halt();
    Mix_FreeMusic(music_);
  }
  int32_t LengthMs() const override { return lengthMs_; }
  void Start(int32_t positionMs) override {
    Mix_PlayMusic(music_, 0);
    if (positionMs > 0) Mix_SetMusicPosition(positionMs / 1000.0);
    owner_ = this;
  }
  void Halt() override {
    if (owner_ != this) return;
    Mix_HaltMusic();
    owner_ = nullptr;
  }

 private:
  static inline MixerMusic* owner_ = nullptr;
  Mix_Music* music_;
  int32_t lengthMs_;
};

}  // namespace

SdlAudio::SdlAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "zephyrion: no sound (" << SDL_GetError() << ")\n";
    return;
  }
  mp3_ = (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
  if (!mp3_)
    std::cerr << "zephyrion: no MP3 decoder, music stays silent (" << Mix_GetError() << ")\n";
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::cerr << "zephyrion: no sound (" << Mix_GetError() << ")\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  voices_.resize(kChannels);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks_)
    Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Prepare(int index, const std::string& name, std::span<const uint8_t> wav) {
  if (!open_) return;
  SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
  if (chunk == nullptr)
    throw std::runtime_error("cannot decode sound " + name + ": " + Mix_GetError());
  if (static_cast<int>(chunks_.size()) <= index) chunks_.resize(index + 1, nullptr);
  chunks_[index] = chunk;
}

int SdlAudio::ChannelFor(int sound) {
  int instances = 0, oldestOfSound = -1, oldest = -1, free = -1;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (!Mix_Playing(ch)) {
      if (free < 0) free = ch;
      continue;
    }
    const Voice& v = voices_[ch];
    if (oldest < 0 || v.startedAt < voices_[oldest].startedAt) oldest = ch;
    if (v.sound != sound) continue;
    ++instances;
    if (oldestOfSound < 0 || v.startedAt < voices_[oldestOfSound].startedAt) oldestOfSound = ch;
  }
  if (instances >= kVoicesPerSound) return oldestOfSound;
  return free >= 0 ? free : oldest;
}

void SdlAudio::Play(int index) {
  if (!open_ || index < 0 || index >= static_cast<int>(chunks_.size()) || !chunks_[index]) return;
  const int channel = ChannelFor(index);
  Mix_HaltChannel(channel);
  if (Mix_PlayChannel(channel, chunks_[index], 0) < 0) return;
  voices_[channel] = {index, ++starts_};
}

void SdlAudio::SetGains(const AudioGains& gains) {
  if (!open_) return;
  auto level = [&](int percent) { return gains.muted ? 0 : percent * MIX_MAX_VOLUME / 100; };
  Mix_VolumeMusic(level(gains.music));
  Mix_Volume(-1, level(gains.effects));
}

std::unique_ptr<MusicStream> SdlAudio::OpenMusic(const std::filesystem::path& path) {
  const int32_t lengthMs = Mp3DurationMs(ReadFileBytes(path));
  if (!open_ || !mp3_) return std::make_unique<SilentMusic>(lengthMs);
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  if (music == nullptr)
    throw std::runtime_error("cannot open music " + path.string() + ": " + Mix_GetError());
  return std::make_unique<MixerMusic>(music, lengthMs);
}

}  // namespace zephyrion
