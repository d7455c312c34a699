#include "platform/audio_mixer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/mp3_decoder.hpp"

namespace zephyrion {
namespace {

constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr size_t kDecodeBytes = 8192;  // more than one MP3 frame of stereo samples
constexpr size_t kMixSamples = 4096;   // the mix is made in pieces of this many samples

int Volume(int percent) {
  return std::clamp(percent, 0, 100) * SDL_MIX_MAXVOLUME / 100;
}

// The loudest the output goes: just under full scale, above the music's own peaks
// (about -1 dBFS), so that the limiter only ever acts on effects over loud music.
constexpr int32_t kCeiling = 32000;
// How fast the limiter's gain comes back to 1 after a peak: about 50 ms to recover 63 %.
const float kRelease = 1.0f - std::exp(-1.0f / (0.05f * AudioMixer::kRate));
// A duck falls with a time constant of 10 ms, fast enough to make room for the explosion's
// first crack without a click, and comes back with one of 80 ms: all the way within about
// a quarter of a second.
const float kDuckFall = 1.0f - std::exp(-1.0f / (0.01f * AudioMixer::kRate));
const float kDuckReturn = 1.0f - std::exp(-1.0f / (0.08f * AudioMixer::kRate));

// Adds frames of mono or stereo samples to the stereo mix at a volume.
void MixInto(int32_t* out, const int16_t* in, size_t frames, int channels, int volume) {
  if (volume == 0) return;
  for (size_t f = 0; f < frames; ++f, in += channels) {
    for (int c = 0; c < AudioMixer::kChannels; ++c, ++out)
      *out += in[channels == 1 ? 0 : c] * volume / SDL_MIX_MAXVOLUME;
  }
}

// The samples at the output's rate, in 16 bits, as mono or stereo as they came (more
// channels are mixed down to two).
std::vector<int16_t> Converted(const SDL_AudioSpec& from, const uint8_t* samples, uint32_t bytes,
                               Uint8 channels) {
  if (from.format == kFormat && from.freq == AudioMixer::kRate && from.channels == channels) {
    const auto* first = reinterpret_cast<const int16_t*>(samples);
    return {first, first + bytes / sizeof(int16_t)};
  }
  SDL_AudioStream* stream = SDL_NewAudioStream(from.format, from.channels, from.freq, kFormat,
                                               channels, AudioMixer::kRate);
  std::vector<int16_t> converted;
  if (stream == nullptr) return converted;
  if (SDL_AudioStreamPut(stream, samples, static_cast<int>(bytes)) == 0 &&
      SDL_AudioStreamFlush(stream) == 0) {
    converted.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(int16_t));
    const int got = SDL_AudioStreamGet(stream, converted.data(),
                                       static_cast<int>(converted.size() * sizeof(int16_t)));
    converted.resize(got > 0 ? static_cast<size_t>(got) / sizeof(int16_t) : 0);
  }
  SDL_FreeAudioStream(stream);
  return converted;
}

}  // namespace

AudioMixer::AudioMixer() : decoded_(kDecodeBytes), converted_(kMixSamples), bus_(kMixSamples) {}

AudioMixer::~AudioMixer() {
  SDL_FreeAudioStream(musicStream_);
}

void AudioMixer::Prepare(int index, const std::string& name, std::span<const uint8_t> wav) {
  SDL_AudioSpec format{};
  uint8_t* samples = nullptr;
  uint32_t bytes = 0;
  SDL_RWops* source = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  if (source == nullptr || SDL_LoadWAV_RW(source, 1, &format, &samples, &bytes) == nullptr) {
    throw std::runtime_error("cannot decode sound " + name + ": " + SDL_GetError());
  }
  const Uint8 channels = format.channels == 1 ? 1 : 2;
  Sound sound{Converted(format, samples, bytes, channels), channels};
  SDL_FreeWAV(samples);
  if (sound.samples.empty() && bytes > 0) {
    throw std::runtime_error("cannot convert sound " + name + ": " + SDL_GetError());
  }
  if (static_cast<int>(sounds_.size()) <= index) sounds_.resize(index + 1);
  sounds_[index] = std::move(sound);
}

bool AudioMixer::Playing(const Voice& voice) const {
  return voice.sound >= 0 && voice.position < sounds_[voice.sound].samples.size();
}

int AudioMixer::VoiceFor(int sound) const {
  int instances = 0, oldestOfSound = -1, oldest = -1, free = -1;
  for (int v = 0; v < kVoices; ++v) {
    const Voice& voice = voices_[v];
    if (!Playing(voice)) {
      if (free < 0) free = v;
      continue;
    }
    if (oldest < 0 || voice.startedAt < voices_[oldest].startedAt) oldest = v;
    if (voice.sound != sound) continue;
    ++instances;
    if (oldestOfSound < 0 || voice.startedAt < voices_[oldestOfSound].startedAt) oldestOfSound = v;
  }
  if (instances >= kVoicesPerSound) return oldestOfSound;
  return free >= 0 ? free : oldest;
}

void AudioMixer::Play(int index) {
  if (index < 0 || index >= static_cast<int>(sounds_.size()) || sounds_[index].samples.empty())
    return;
  voices_[VoiceFor(index)] = {index, 0, ++starts_};
}

void AudioMixer::SetMusic(Mp3Decoder* decoder) {
  music_ = decoder;
  musicDecoded_ = false;
  loopMusic_ = false;
  SDL_FreeAudioStream(musicStream_);
  musicStream_ = nullptr;
  if (decoder == nullptr) return;
  musicStream_ = SDL_NewAudioStream(kFormat, static_cast<Uint8>(decoder->Channels()),
                                    decoder->SampleRate(), kFormat, kChannels, kRate);
}

void AudioMixer::Mix(std::span<int16_t> out) {
  // Muted, the music and the voices go on unheard, so that they stay where the players'
  // clocks put them.
  const int effects = gains_.muted ? 0 : Volume(gains_.effects);
  const int music = gains_.muted ? 0 : Volume(gains_.music);
  for (size_t at = 0; at < out.size(); at += kMixSamples) {
    const std::span<int32_t> piece(bus_.data(), std::min(kMixSamples, out.size() - at));
    std::fill(piece.begin(), piece.end(), 0);
    const size_t musicFrames = musicStream_ ? MixMusic(piece, music) : 0;
    duck_.Skip(piece.size() / kChannels - musicFrames);
    for (Voice& voice : voices_) {
      if (!Playing(voice)) continue;
      const Sound& sound = sounds_[voice.sound];
      const size_t frames = std::min(piece.size() / kChannels,
                                     (sound.samples.size() - voice.position) / sound.channels);
      MixInto(piece.data(), sound.samples.data() + voice.position, frames, sound.channels, effects);
      voice.position += frames * sound.channels;
    }
    Limit(piece, out.subspan(at, piece.size()));
  }
}

// Music near full scale with a few effects on top would pass 16 bits and clip. A frame
// that would go past the ceiling turns the gain down at once, just enough, and the gain
// then comes back smoothly: the sum never clips, and a mix below the ceiling passes
// through unchanged.
void AudioMixer::Limit(std::span<const int32_t> mix, std::span<int16_t> out) {
  for (size_t i = 0; i < mix.size(); i += kChannels) {
    const int32_t peak = std::max(std::abs(mix[i]), std::abs(mix[i + 1]));
    if (static_cast<float>(peak) * gain_ > kCeiling) {
      gain_ = static_cast<float>(kCeiling) / static_cast<float>(peak);
    } else if (gain_ < 1.0f) {
      gain_ += (1.0f - gain_) * kRelease;
      if (gain_ > 0.9999f) gain_ = 1.0f;  // less than half a step of the loudest sample
    }
    for (int c = 0; c < kChannels; ++c) {
      const float sample = static_cast<float>(mix[i + c]) * gain_;
      out[i + c] = static_cast<int16_t>(std::lround(sample));
    }
  }
}

size_t AudioMixer::MixMusic(std::span<int32_t> out, int volume) {
  const int wanted = static_cast<int>(out.size() * sizeof(int16_t));  // the stream's samples
  bool restarted = false;  // a looping track that gives nothing after its restart has ended
  while (!musicDecoded_ && SDL_AudioStreamAvailable(musicStream_) < wanted) {
    const size_t got = music_->Read(decoded_);
    if (got == 0 && loopMusic_ && !restarted) {
      music_->SeekMs(0);
      restarted = true;
    } else if (got == 0) {
      SDL_AudioStreamFlush(musicStream_);
      musicDecoded_ = true;
    } else {
      SDL_AudioStreamPut(musicStream_, decoded_.data(), static_cast<int>(got));
      restarted = false;
    }
  }
  const int got = SDL_AudioStreamGet(musicStream_, converted_.data(), wanted);
  if (got <= 0) return 0;
  const size_t frames = static_cast<size_t>(got) / sizeof(int16_t) / kChannels;
  if (duck_.Idle()) {
    MixInto(out.data(), converted_.data(), frames, kChannels, volume);
    return frames;
  }
  const float level = static_cast<float>(volume) / SDL_MIX_MAXVOLUME;
  for (size_t f = 0; f < frames; ++f) {
    const float gain = level * duck_.Next();
    for (int c = 0; c < kChannels; ++c) {
      const size_t i = f * kChannels + static_cast<size_t>(c);
      out[i] += static_cast<int32_t>(std::lround(static_cast<float>(converted_[i]) * gain));
    }
  }
  return frames;
}

void AudioMixer::DuckMusic(float decibels, int32_t holdMs) {
  duck_.Start(std::pow(10.0f, -std::abs(decibels) / 20.0f),
              static_cast<size_t>(std::max(holdMs, 0)) * kRate / 1000);
}

void AudioMixer::Duck::Start(float gain, size_t holdFrames) {
  depth_ = holdFrames_ > 0 ? std::min(depth_, gain) : gain;
  holdFrames_ = std::max(holdFrames_, holdFrames);
}

float AudioMixer::Duck::Next() {
  if (holdFrames_ > 0) {
    --holdFrames_;
    gain_ += (depth_ - gain_) * kDuckFall;
  } else {
    gain_ += (1.0f - gain_) * kDuckReturn;
    if (gain_ > 0.9999f) gain_ = 1.0f;  // back: the music passes through untouched again
  }
  return gain_;
}

void AudioMixer::Duck::Skip(size_t frames) {
  for (size_t f = 0; f < frames && !Idle(); ++f)
    Next();
}

}  // namespace zephyrion
