// Building blocks for synthesizing the sound effects: a seeded noise source, simple
// filters and envelope shapes. Everything is plain float arithmetic, so the same seed
// gives the same samples on every run.
#pragma once

#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

namespace zephyrion::assetgen {

inline constexpr int32_t kEffectSampleRate = 44100;
inline constexpr float kPi = std::numbers::pi_v<float>;

// White noise in [-1, 1] from a 32-bit xorshift generator.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 1) {}
  float Next();

 private:
  uint32_t state_;
};

// A sine whose frequency may change every sample.
class Sweep {
 public:
  float Next(float frequencyHz);

 private:
  float phase_ = 0.0f;
};

// Sparse clicks of debris: a noise sample where a second noise source rises above the
// gate (in [-1, 1]: 0.985 lets 0.75 % of the samples through).
class Crackle {
 public:
  explicit Crackle(uint32_t seed, float gate = 0.985f)
      : grains_(seed), gate_(seed * 7919u + 1u), openAbove_(gate) {}
  float Next();

 private:
  Noise grains_;
  Noise gate_;
  float openAbove_;
};

// One-pole low-pass (6 dB per octave).
class LowPass {
 public:
  float Process(float input, float cutoffHz);

 private:
  float state_ = 0.0f;
};

// One-pole high-pass; at a few hertz it removes the DC offset.
class HighPass {
 public:
  float Process(float input, float cutoffHz);

 private:
  LowPass low_;
};

// Two-pole state-variable filter (12 dB per octave) with a band-pass output.
class BandPass {
 public:
  float Process(float input, float centreHz, float q);

 private:
  float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Silence of that many seconds, to be filled.
inline std::vector<float> Samples(float seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kEffectSampleRate));
}

// Time in seconds of sample i.
inline float SecondsAt(size_t i) {
  return static_cast<float>(i) / kEffectSampleRate;
}

// Exponential decay with time constant tau (seconds) after a raised-cosine rise of
// attack seconds; 0 before start.
float Envelope(float t, float start, float attack, float tau);

// A slow cubic rise over rise seconds, then exponential decay with time constant tau.
float Swell(float t, float rise, float tau);

// Exponential glide from one value to another with time constant tau (seconds).
float Glide(float t, float from, float to, float tau);

// Removes what is left of a DC offset, scales the peak to peakLevel (of full scale) and
// ramps the last fadeSeconds down to silence, so the sound ends without a click.
void Finish(std::vector<float>& samples, float peakLevel, float fadeSeconds);

}  // namespace zephyrion::assetgen
