// Samples of the generated sounds and tracks, and the measurements the tests make on them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zephyrion::testing {

// The 16-bit PCM samples of a WAV file (all channels interleaved), after checking that the
// file is the 16-bit mono PCM the sound list expects at sampleRate.
std::vector<int16_t> MonoWavSamples(std::span<const uint8_t> wav, uint32_t sampleRate);

// Largest magnitude, as a share of full scale (32768).
double Peak(std::span<const int16_t> samples);

// Mean, as a share of full scale: the DC offset.
double Mean(std::span<const int16_t> samples);

// Root mean square, as a share of full scale.
double Rms(std::span<const float> samples);

// Samples as floats, 1.0 being full scale.
std::vector<float> ToFloat(std::span<const int16_t> samples);

// The largest value of a measure over windows of `window` samples, a tenth of a window
// apart; the measure of the whole sound when it is shorter than one window.
double Loudest(std::span<const int16_t> samples, size_t window,
               double (*measure)(std::span<const float>));

// The share of the sound's energy above cutoffHz, from its spectrum.
double EnergyShareAbove(std::span<const int16_t> samples, uint32_t sampleRate, double cutoffHz);

// 20 log10 of a level.
double Decibels(double level);

// The loudness of each window of `windowSeconds`, `hopSeconds` apart, of a stereo signal
// (16-bit samples): K-weighted as ITU-R BS.1770 weighs loudness, without its gating, in LUFS.
std::vector<double> WindowLoudness(std::span<const int16_t> left, std::span<const int16_t> right,
                                   uint32_t sampleRate, double windowSeconds, double hopSeconds);

struct DecodedMp3 {
  std::vector<int16_t> left, right;
  int32_t sampleRate = 0;
};

// Decodes with LAME's own decoder (hip) and trims the encoder delay, the decoder delay
// and the padding that the file's LAME tag announces, as a gapless player does.
DecodedMp3 DecodeMp3(std::span<const uint8_t> mp3);

}  // namespace zephyrion::testing
