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
double Loudest(std::span<const float> samples, size_t window,
               double (*measure)(std::span<const float>));

// The share of the sound's energy above cutoffHz, from its spectrum.
double EnergyShareAbove(std::span<const int16_t> samples, uint32_t sampleRate, double cutoffHz);

// For each offset k from 0 to haystack.size() - needle.size(), the sum of needle[i] times
// haystack[k + i]: the cross-correlation, from the spectra.
std::vector<double> SlidingDot(std::span<const float> needle, std::span<const float> haystack);

// 20 log10 of a level.
double Decibels(double level);

// The loudness of each window of `windowSeconds`, `hopSeconds` apart, of a stereo signal
// (16-bit samples): K-weighted as ITU-R BS.1770 weighs loudness, without its gating, in LUFS.
std::vector<double> WindowLoudness(std::span<const int16_t> left, std::span<const int16_t> right,
                                   uint32_t sampleRate, double windowSeconds, double hopSeconds);

// The samples (1.0 being full scale) in the band from lowHz to highHz: each edge a
// fourth-order Butterworth filter, run over the samples as they are.
std::vector<float> BandPassed(std::span<const float> samples, uint32_t sampleRate, double lowHz,
                              double highHz);

// The root mean square in that band of a stereo signal of 16-bit samples, over both channels
// together, as a share of full scale.
double BandRms(std::span<const int16_t> left, std::span<const int16_t> right, uint32_t sampleRate,
               double lowHz, double highHz);

// The band where the effects should cut through the music.
inline constexpr double kPresenceLowHz = 1000.0, kPresenceHighHz = 8000.0;

// A sound's level in that band while it sounds: the root mean square over its loudest
// 100 ms (the whole of a shorter sound), in dB of full scale.
double PresenceLevel(std::span<const float> samples, uint32_t sampleRate);

// The integrated loudness of ITU-R BS.1770 (EBU R 128) of a stereo signal, in LUFS: the
// K-weighted mean square over blocks of 400 ms (a quarter apart), leaving out the blocks
// under -70 LUFS and then those more than 10 LU under the mean of the rest.
double IntegratedLoudness(std::span<const int16_t> left, std::span<const int16_t> right,
                          uint32_t sampleRate);

struct DecodedMp3 {
  std::vector<int16_t> left, right;
  int32_t sampleRate = 0;
};

// Decodes with LAME's own decoder (hip) and trims the encoder delay, the decoder delay
// and the padding that the file's LAME tag announces, as a gapless player does.
DecodedMp3 DecodeMp3(std::span<const uint8_t> mp3);

}  // namespace zephyrion::testing
