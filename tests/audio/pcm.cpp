/*
 * Turns WAV and MP3 bytes into samples and measures samples in time, in frequency and as perceived
 * loudness. The correlation and the energy share rest on one in-place Fourier transform; the
 * loudness and band measurements rest on one second-order filter section, chained into larger
 * filters. Filters keep their past samples, so each channel of each call gets new ones; nothing is
 * shared between calls, and the functions can be used in any order. Levels are shares of full
 * scale, and silence becomes minus infinity once it is turned into decibels.
 */
#include "tests/audio/pcm.hpp"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>

#include "platform/formats/wav_header.hpp"

namespace zephyrion::testing {
namespace {

// Every MP3 decoder lags the stream by this many samples (the synthesis filter bank).
constexpr int kDecoderDelay = 529;

// Does not check the range: the caller sees to it that four bytes follow "at".
uint32_t U32Le(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 |
         uint32_t{b[at + 3]} << 24;
}

}  // namespace

std::vector<int16_t> MonoWavSamples(std::span<const uint8_t> wav, uint32_t sampleRate) {
  const formats::WavInfo info = formats::ValidateWav(wav);
  if (info.formatTag != 1 || info.bitsPerSample != 16 || info.channels != 1 ||
      info.sampleRate != sampleRate) {
    throw std::runtime_error("not 16-bit mono PCM at " + std::to_string(sampleRate) + " Hz");
  }
  // Chunks start after the 12 bytes of the RIFF header. Each has 8 bytes of name and size, then
  // its data padded to an even length, so a chunk of 5 bytes moves on by 8 + 6 = 14.
  for (size_t at = 12; at + 8 <= wav.size(); at += 8 + (U32Le(wav, at + 4) + 1) / 2 * 2) {
    if (std::memcmp(wav.data() + at, "data", 4) != 0) continue;
    std::vector<int16_t> samples(U32Le(wav, at + 4) / 2);
    // The data may lie at any address, so it is copied rather than read in place as int16_t. The
    // bytes keep their order, which suits a little-endian machine.
    std::memcpy(samples.data(), wav.data() + at + 8, samples.size() * 2);
    return samples;
  }
  throw std::runtime_error("no data chunk");
}

double Peak(std::span<const int16_t> samples) {
  int peak = 0;
  // Widened to int first, because the magnitude of -32768 does not fit in 16 bits; it gives a peak
  // of exactly 1.0. No samples give 0.
  for (int16_t s : samples)
    peak = std::max(peak, std::abs(int{s}));
  return peak / 32768.0;
}

// Signs are kept, so an even swing around zero cancels out and only a constant shift remains.
double Mean(std::span<const int16_t> samples) {
  double sum = 0.0;
  for (int16_t s : samples)
    sum += s;
  return samples.empty() ? 0.0 : sum / static_cast<double>(samples.size()) / 32768.0;
}

double Rms(std::span<const float> samples) {
  double sum = 0.0;
  for (float s : samples)
    sum += double{s} * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// Dividing by 32768 keeps -32768 at exactly -1.0, while the largest positive sample stays just
// below 1.0.
std::vector<float> ToFloat(std::span<const int16_t> samples) {
  std::vector<float> out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(),
                 [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return out;
}

double Loudest(std::span<const float> samples, size_t window,
               double (*measure)(std::span<const float>)) {
  if (samples.size() <= window) return measure(samples);
  double loudest = 0.0;
  // Windows under 10 samples would have a step of 0 and never advance, hence the minimum of 1.
  // Only whole windows count: with 1000 samples and a window of 300 the last start is 690, so the
  // final 10 samples are in no window.
  for (size_t start = 0; start + window <= samples.size();
       start += std::max<size_t>(1, window / 10)) {
    loudest = std::max(loudest, measure(samples.subspan(start, window)));
  }
  return loudest;
}

double Loudest(std::span<const int16_t> samples, size_t window,
               double (*measure)(std::span<const float>)) {
  // The converted samples live until the call returns, long enough for the span that points at
  // them.
  return Loudest(ToFloat(samples), window, measure);
}

namespace {

// Radix-2 FFT in place; the size is a power of two.
void Fft(std::vector<std::complex<double>>& x) {
  const size_t n = x.size();
  // Puts the samples in bit-reversed order, with j counting upwards from its top bit: for n = 8, i
  // = 1, 2, 3 meet j = 4, 2, 6. Swapping only when i < j keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1)
      j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  // Joins transforms of half the length into whole ones, from pairs up to n. Nothing is scaled, so
  // a transform there and back multiplies by n, which SlidingDot divides out.
  for (size_t length = 2; length <= n; length <<= 1) {
    const std::complex<double> step =
        std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(length));
    for (size_t start = 0; start < n; start += length) {
      std::complex<double> w = 1.0;
      for (size_t k = 0; k < length / 2; ++k, w *= step) {
        // Both inputs are read before either result is stored, since the results go into the same
        // two places.
        const std::complex<double> even = x[start + k];
        const std::complex<double> odd = w * x[start + k + length / 2];
        x[start + k] = even + odd;
        x[start + k + length / 2] = even - odd;
      }
    }
  }
}

}  // namespace

std::vector<double> SlidingDot(std::span<const float> needle, std::span<const float> haystack) {
  if (needle.empty() || needle.size() > haystack.size()) return {};
  size_t n = 1;
  // The product of spectra correlates in a circle. Room for both lengths, filled up with zeros,
  // keeps wrapped sums away from the offsets returned: a needle of 3 in a haystack of 10 uses n =
  // 16 and returns 8 offsets.
  while (n < haystack.size() + needle.size())
    n <<= 1;
  std::vector<std::complex<double>> h(n), k(n);
  std::copy(haystack.begin(), haystack.end(), h.begin());
  std::copy(needle.begin(), needle.end(), k.begin());
  Fft(h);
  Fft(k);
  // The inverse transform of H times the conjugate of K, as the forward transform of the
  // conjugate, conjugated.
  for (size_t i = 0; i < n; ++i)
    h[i] = std::conj(h[i] * std::conj(k[i]));
  Fft(h);
  std::vector<double> dot(haystack.size() - needle.size() + 1);
  // The last conjugation is left out because it would not change the real part, the only one used.
  for (size_t i = 0; i < dot.size(); ++i)
    dot[i] = h[i].real() / static_cast<double>(n);
  return dot;
}

double EnergyShareAbove(std::span<const int16_t> samples, uint32_t sampleRate, double cutoffHz) {
  size_t n = 1;
  while (n < samples.size())
    n <<= 1;
  std::vector<std::complex<double>> spectrum(n);
  std::copy(samples.begin(), samples.end(), spectrum.begin());
  Fft(spectrum);
  double total = 0.0, above = 0.0;
  // Bin 0 is the constant offset and counts in neither sum. For real samples the bins above n / 2
  // mirror those below, so they add nothing to the share.
  for (size_t bin = 1; bin <= n / 2; ++bin) {
    const double energy = std::norm(spectrum[bin]);
    total += energy;
    if (static_cast<double>(bin) * sampleRate / static_cast<double>(n) > cutoffHz) above += energy;
  }
  return total > 0.0 ? above / total : 0.0;
}

namespace {

// A second-order filter section (direct form I).
class Biquad {
 public:
  // The coefficients come already divided by a0, which is why there is no a0 to pass.
  Biquad(double b0, double b1, double b2, double a1, double a2)
      : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
  double Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must move on before the newer one is overwritten, or both would hold the
    // same sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// The K-weighting of BS.1770 at any sample rate: a high shelf of +4 dB above about 1.7 kHz
// (the head's effect) and a high-pass near 38 Hz, each from its analogue prototype.
std::vector<double> KWeighted(std::span<const int16_t> samples, uint32_t sampleRate) {
  const double rate = sampleRate;
  // The tangent makes up for the bilinear transform's bending of the frequency axis, so the corner
  // falls where it should at any sample rate.
  double k = std::tan(std::numbers::pi * 1681.974450955533 / rate);
  double q = 0.7071752369554196;
  // The shelf's gain as an amplitude, about 1.585 for 4 dB; vb is close to its square root and
  // shapes the middle of the slope.
  const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
  const double vb = std::pow(vh, 0.4996667741545416);
  double a0 = 1.0 + k / q + k * k;
  Biquad shelf((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
               (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
               (1.0 - k / q + k * k) / a0);
  k = std::tan(std::numbers::pi * 38.13547087602444 / rate);
  q = 0.5003270373238773;
  a0 = 1.0 + k / q + k * k;
  // The numerator adds up to zero, so a constant offset is removed completely. It is not divided
  // by a0, as in the published K-weighting.
  Biquad highPass(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
  std::vector<double> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = highPass.Process(shelf.Process(samples[i] / 32768.0));
  return out;
}

}  // namespace

// Both channels must be equally long, and the hop must come to at least one sample for the loop to
// advance. A signal shorter than one window gives an empty list.
std::vector<double> WindowLoudness(std::span<const int16_t> left, std::span<const int16_t> right,
                                   uint32_t sampleRate, double windowSeconds, double hopSeconds) {
  const std::vector<double> l = KWeighted(left, sampleRate), r = KWeighted(right, sampleRate);
  // Running sums of the squares, so that every window costs the same.
  std::vector<double> energy(l.size() + 1);
  for (size_t i = 0; i < l.size(); ++i)
    energy[i + 1] = energy[i] + l[i] * l[i] + r[i] * r[i];
  const auto window = static_cast<size_t>(windowSeconds * sampleRate);
  const auto hop = static_cast<size_t>(hopSeconds * sampleRate);
  std::vector<double> loudness;
  // Ten seconds with windows of 3 s and hops of 1 s give 8 values, starting at 0 to 7 s.
  for (size_t start = 0; start + window <= l.size(); start += hop) {
    const double meanSquare =
        (energy[start + window] - energy[start]) / static_cast<double>(window);
    // The channels' powers are added, not averaged, so the same signal in both reads 3 dB above
    // one alone. A power of 1 gives -0.691 and one of 0.5 about -3.7.
    loudness.push_back(-0.691 + 10.0 * std::log10(meanSquare));
  }
  return loudness;
}

namespace {

// One section of a Butterworth low-pass or high-pass (the audio cookbook's bilinear design).
Biquad Section(bool highPass, double cutoffHz, double q, uint32_t sampleRate) {
  const double w = 2.0 * std::numbers::pi * cutoffHz / sampleRate;
  const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
  const double a0 = 1.0 + alpha;
  // Scales the pass band to a gain of 1: at 0 Hz for the low-pass, at half the sample rate for the
  // high-pass.
  const double edge = highPass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
  return {edge / a0, (highPass ? -2.0 : 2.0) * edge / a0, edge / a0, -2.0 * c / a0,
          (1.0 - alpha) / a0};
}

// The fourth-order band between two Butterworth edges, each two sections.
class Band {
 public:
  Band(uint32_t sampleRate, double lowHz, double highHz)
      : sections_{Section(true, lowHz, kQ1, sampleRate), Section(true, lowHz, kQ2, sampleRate),
                  Section(false, highHz, kQ1, sampleRate),
                  Section(false, highHz, kQ2, sampleRate)} {}
  double Process(double x) {
    for (Biquad& section : sections_)
      x = section.Process(x);
    return x;
  }

 private:
  // The quality factors of the two pole pairs of a fourth-order Butterworth filter. Their product
  // is 0.7071, which puts the response 3 dB down at each edge.
  static constexpr double kQ1 = 0.5411961001461971, kQ2 = 1.3065629648763766;
  Biquad sections_[4];
};

}  // namespace

std::vector<float> BandPassed(std::span<const float> samples, uint32_t sampleRate, double lowHz,
                              double highHz) {
  // Starts with zeros for the past, so a sound that begins abruptly makes the filter ring a little
  // at its start.
  Band band(sampleRate, lowHz, highHz);
  std::vector<float> out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(),
                 [&](float s) { return static_cast<float>(band.Process(s)); });
  return out;
}

double BandRms(std::span<const int16_t> left, std::span<const int16_t> right, uint32_t sampleRate,
               double lowHz, double highHz) {
  double sum = 0.0;
  // Each channel runs through a filter of its own. Unlike the loudness, the sum is divided by the
  // samples of both channels, so two equal channels read the same as one.
  for (const auto channel : {left, right}) {
    for (float s : BandPassed(ToFloat(channel), sampleRate, lowHz, highHz))
      sum += double{s} * s;
  }
  const size_t count = left.size() + right.size();
  return count > 0 ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
}

double PresenceLevel(std::span<const float> samples, uint32_t sampleRate) {
  const std::vector<float> band = BandPassed(samples, sampleRate, kPresenceLowHz, kPresenceHighHz);
  // At 44.1 kHz the window is 4410 samples and moves on by 441.
  return Decibels(Loudest(band, sampleRate / 10, Rms));
}

double IntegratedLoudness(std::span<const int16_t> left, std::span<const int16_t> right,
                          uint32_t sampleRate) {
  const std::vector<double> l = KWeighted(left, sampleRate), r = KWeighted(right, sampleRate);
  const size_t block = sampleRate * 4 / 10, hop = block / 4;
  std::vector<double> power;  // of each block: the mean square, both channels added
  for (size_t start = 0; start + block <= l.size(); start += hop) {
    double sum = 0.0;
    for (size_t i = start; i < start + block; ++i)
      sum += l[i] * l[i] + r[i] * r[i];
    power.push_back(sum / static_cast<double>(block));
  }
  const auto loudness = [](double p) { return -0.691 + 10.0 * std::log10(p); };
  // Averages powers, not decibels, over the blocks above the gate. A power of 0 is left out before
  // its logarithm is taken, and 0 is returned when no block passes.
  const auto gatedMean = [&](double gateLufs) {
    double sum = 0.0;
    size_t count = 0;
    for (double p : power) {
      if (p > 0.0 && loudness(p) > gateLufs) {
        sum += p;
        ++count;
      }
    }
    return count > 0 ? sum / static_cast<double>(count) : 0.0;
  };
  const double ungated = gatedMean(-70.0);
  // Also the result for a signal shorter than one block of 400 ms, which leaves no power to
  // average.
  if (ungated == 0.0) return -std::numeric_limits<double>::infinity();
  // With half the blocks at -20 LUFS and half at -40, the first mean is about -23, the gate is
  // about -33, and the quiet half drops out, leaving -20.
  return loudness(gatedMean(loudness(ungated) - 10.0));
}

// For amplitudes, not powers: 0.5 is about -6 dB, and 0 gives minus infinity.
double Decibels(double level) {
  return 20.0 * std::log10(level);
}

DecodedMp3 DecodeMp3(std::span<const uint8_t> mp3) {
  // Owned from the start, so that the throws below release the decoder too.
  std::unique_ptr<hip_global_flags, int (*)(hip_t)> hip(hip_decode_init(), hip_decode_exit);
  std::vector<uint8_t> input(mp3.begin(), mp3.end());  // hip takes non-const bytes
  std::vector<short> left, right;
  // An MPEG-1 Layer III frame has 1152 samples a channel, the most that one call hands back.
  std::vector<short> frameLeft(1152), frameRight(1152);
  mp3data_struct header{};
  // Stays -1 until the decoder meets a LAME tag, which is how a stream without one is told apart
  // after the loop.
  int delay = -1, padding = -1;
  constexpr size_t kChunk = 4096;
  for (size_t at = 0; at < input.size(); at += kChunk) {
    int fed = static_cast<int>(std::min(kChunk, input.size() - at));
    // hip returns at most one frame per call; call again with no input until it has none.
    for (int got; (got = hip_decode1_headersB(hip.get(), input.data() + at,
                                              static_cast<size_t>(fed), frameLeft.data(),
                                              frameRight.data(), &header, &delay, &padding)) != 0;
         fed = 0) {
      if (got < 0) throw std::runtime_error("hip could not decode the MP3");
      left.insert(left.end(), frameLeft.begin(), frameLeft.begin() + got);
      right.insert(right.end(), frameRight.begin(), frameRight.begin() + got);
    }
  }
  if (delay < 0 || padding < 0) throw std::runtime_error("the MP3 has no LAME tag");
  const size_t skip = static_cast<size_t>(delay) + kDecoderDelay;
  // May wrap round when the tag claims more than was decoded; the first test below catches that
  // before the value is used. The second one requires the padding to cover the 529 samples of
  // decoder delay, as the kept part is shifted back by that many.
  const size_t keep = left.size() - static_cast<size_t>(delay) - static_cast<size_t>(padding);
  if (static_cast<size_t>(delay) + static_cast<size_t>(padding) > left.size() ||
      skip + keep > left.size()) {
    throw std::runtime_error("the LAME tag's delay and padding do not fit the stream");
  }
  DecodedMp3 decoded;
  decoded.sampleRate = header.samplerate;
  decoded.left.assign(left.begin() + static_cast<std::ptrdiff_t>(skip),
                      left.begin() + static_cast<std::ptrdiff_t>(skip + keep));
  decoded.right.assign(right.begin() + static_cast<std::ptrdiff_t>(skip),
                       right.begin() + static_cast<std::ptrdiff_t>(skip + keep));
  return decoded;
}

}  // namespace zephyrion::testing
