// The game's sound, mixed in software into one output (44.1 kHz, signed 16-bit stereo):
// sound effects on 32 voices over one music track. A sound started while three of its
// own still play takes the oldest of their voices; with every voice busy the oldest voice
// of all is taken. Music and effects each have a gain, and everything can be muted; the
// music can be ducked for a moment under a big explosion, and a limiter keeps the sum
// from clipping.
//
// The window host calls Mix from its audio device's thread and everything else with the
// device locked; the mixer itself takes no lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/host.hpp"

struct _SDL_AudioStream;                          // NOLINT(bugprone-reserved-identifier)
typedef struct _SDL_AudioStream SDL_AudioStream;  // NOLINT(bugprone-reserved-identifier)

namespace zephyrion {

class Mp3Decoder;

class AudioMixer {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  static constexpr int kVoices = 32;
  static constexpr int kVoicesPerSound = 3;

  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // Keeps a WAV file's samples as sound index, converted to the output's rate and sample
  // format (a mono sound stays mono); throws std::runtime_error naming the sound when SDL
  // cannot read it.
  void Prepare(int index, const std::string& name, std::span<const uint8_t> wav);
  // Starts a prepared sound from its beginning; an index without a sound plays nothing.
  void Play(int index);
  // The music from now on: decoded from where the decoder stands, until it ends or
  // another decoder (or nullptr) takes its place. The decoder stays the caller's.
  void SetMusic(Mp3Decoder* decoder);
  const Mp3Decoder* Music() const { return music_; }
  // The music of now plays round and round: at its end the decoder starts again from its
  // beginning, without a gap, until another decoder (or nullptr) takes its place.
  void LoopMusic() { loopMusic_ = music_ != nullptr; }
  // Lowers the music by `decibels` for holdMs: it falls within a few milliseconds and
  // comes back within a quarter of a second after. A duck that comes while one lasts holds
  // the music down, as deep as the deeper of the two, until the later one is over. The
  // duck outlasts a change of track.
  void DuckMusic(float decibels, int32_t holdMs);
  void SetGains(const AudioGains& gains) { gains_ = gains; }

  // Fills out with the next samples of the mix.
  void Mix(std::span<int16_t> out);

 private:
  struct Sound {
    std::vector<int16_t> samples;
    int channels = 1;  // 1 or 2, interleaved
  };
  struct Voice {
    int sound = -1;
    size_t position = 0;     // samples played
    uint64_t startedAt = 0;  // order of starts, to find the oldest
  };
  // The gain of a duck, one frame after another.
  class Duck {
   public:
    void Start(float gain, size_t holdFrames);
    bool Idle() const { return holdFrames_ == 0 && gain_ == 1.0f; }
    float Next();
    void Skip(size_t frames);

   private:
    float gain_ = 1.0f;
    float depth_ = 1.0f;  // the gain held down to
    size_t holdFrames_ = 0;
  };
  bool Playing(const Voice& voice) const;
  int VoiceFor(int sound) const;
  // Mixes the music's next frames; returns how many it had.
  size_t MixMusic(std::span<int32_t> out, int volume);
  void Limit(std::span<const int32_t> mix, std::span<int16_t> out);

  std::vector<Sound> sounds_;
  Voice voices_[kVoices];
  uint64_t starts_ = 0;
  Mp3Decoder* music_ = nullptr;
  SDL_AudioStream* musicStream_ = nullptr;  // the decoder's samples in the output format
  bool musicDecoded_ = false;               // the decoder has given its last sample
  bool loopMusic_ = false;
  Duck duck_;
  std::vector<uint8_t> decoded_;
  std::vector<int16_t> converted_;
  std::vector<int32_t> bus_;  // a piece of the mix, before the limiter
  float gain_ = 1.0f;         // the limiter's
  AudioGains gains_;
};

}  // namespace zephyrion
