/*
 * Generates and shapes sound effects one sample at a time. The generators and filters keep state
 * between calls, so each signal needs its own instance, called once per sample in order, while the
 * envelope shapes depend only on the time passed in. Finish comes last, as it needs the whole
 * buffer.
 */
#include "tools/assetgen/audio/dsp.hpp"

#include <algorithm>
#include <cmath>

namespace zephyrion::assetgen {
namespace {

// Coefficient of a one-pole filter: the share of the difference it follows per sample.
float OnePoleCoefficient(float cutoffHz) {
  return 1.0f - std::exp(-2.0f * kPi * cutoffHz / kEffectSampleRate);
}

}  // namespace

// The state must never be 0, which the shifts would map to 0 for good; the constructor replaces a
// zero seed.
float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float Sweep::Next(float frequencyHz) {
  phase_ += 2.0f * kPi * frequencyHz / kEffectSampleRate;
  if (phase_ > 2.0f * kPi) phase_ -= 2.0f * kPi;
  return std::sin(phase_);
}

float Crackle::Next() {
  // Drawn even when the gate is closed, so the grain sequence does not depend on the gate level.
  const float grain = grains_.Next();
  return gate_.Next() > openAbove_ ? grain : 0.0f;
}

float LowPass::Process(float input, float cutoffHz) {
  state_ += OnePoleCoefficient(cutoffHz) * (input - state_);
  return state_;
}

float HighPass::Process(float input, float cutoffHz) {
  return input - low_.Process(input, cutoffHz);
}

// The trapezoidal state-variable filter: stable while the centre frequency moves.
float BandPass::Process(float input, float centreHz, float q) {
  // The tangent shoots up towards half the sample rate, so the centre is capped at 19845 Hz.
  const float g = std::tan(kPi * std::min(centreHz, 0.45f * kEffectSampleRate) / kEffectSampleRate);
  const float k = 1.0f / q;
  const float a1 = 1.0f / (1.0f + g * (g + k));
  const float a2 = g * a1;
  const float a3 = g * a2;
  const float v3 = input - ic2_;
  const float v1 = a1 * ic1_ + a2 * v3;
  const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
  ic1_ = 2.0f * v1 - ic1_;
  ic2_ = 2.0f * v2 - ic2_;
  return v1;
}

float Envelope(float t, float start, float attack, float tau) {
  const float local = t - start;
  if (local < 0.0f) return 0.0f;
  // With attack 0 this branch is never reached, so nothing divides by zero.
  if (local < attack) return 0.5f - 0.5f * std::cos(kPi * local / attack);
  return std::exp(-(local - attack) / tau);
}

float Swell(float t, float rise, float tau) {
  if (t < 0.0f) return 0.0f;
  if (t < rise) return (t / rise) * (t / rise) * (t / rise);
  return std::exp(-(t - rise) / tau);
}

float Glide(float t, float from, float to, float tau) {
  return to + (from - to) * std::exp(-t / tau);
}

void Finish(std::vector<float>& samples, float peakLevel, float fadeSeconds) {
  // A second-order DC blocker: the synthesized thumps are lopsided at first.
  HighPass first, second;
  for (float& s : samples)
    s = second.Process(first.Process(s, 12.0f), 12.0f);

  const auto fadeLength =
      std::min(samples.size(), static_cast<size_t>(fadeSeconds * kEffectSampleRate));
  for (size_t i = 0; i < fadeLength; ++i) {
    const float x = static_cast<float>(i + 1) / static_cast<float>(fadeLength);
    // For four samples the factors are about 0.85, 0.5, 0.15 and 0.
    samples[samples.size() - fadeLength + i] *= 0.5f + 0.5f * std::cos(kPi * x);
  }

  // Measured after filter and fade, so the finished sound peaks at peakLevel; pure silence is left
  // unscaled.
  float peak = 0.0f;
  for (float s : samples)
    peak = std::max(peak, std::abs(s));
  if (peak > 0.0f) {
    for (float& s : samples)
      s *= peakLevel / peak;
  }
}

}  // namespace zephyrion::assetgen
