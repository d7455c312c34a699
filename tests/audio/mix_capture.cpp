/*
 * Splits a recorded mix into its music and everything else, given the tracks that may play in it.
 * ReadCapture and DecodeTrack bring both sides to stereo floats. TakeApart then searches long
 * blocks for a track and its place in it, fits the gain piece by piece and subtracts the result.
 * FindSound looks in the mono remainder for the starts of one known sound. Both searches use
 * normalised correlation, so a match does not depend on how loud it was mixed.
 */
#include "tests/audio/mix_capture.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/formats/file_io.hpp"
#include "platform/mp3_decoder.hpp"
#include "tests/audio/pcm.hpp"

namespace zephyrion::testing {
namespace {

constexpr size_t kPiece = 1024;        // frames over which the music's gain is fitted (23 ms)
constexpr size_t kBlock = 65536;       // frames of the capture that a search compares (1.5 s)
constexpr size_t kAnchorStep = 22050;  // a search every half second
constexpr size_t kCoarse = 8;          // the search first looks at means of this many frames
constexpr double kFound = 0.1;         // the least correlation of a track that is found

// Maps -32768 to -1.0 and 32767 to just under 1.0; an odd sample at the end is dropped.
Stereo FromInterleaved(std::span<const int16_t> samples) {
  Stereo out;
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    out.left.push_back(static_cast<float>(samples[i]) / 32768.0f);
    out.right.push_back(static_cast<float>(samples[i + 1]) / 32768.0f);
  }
  return out;
}

std::vector<float> Mono(const Stereo& s) {
  std::vector<float> mono(s.Frames());
  for (size_t i = 0; i < mono.size(); ++i)
    mono[i] = 0.5f * (s.left[i] + s.right[i]);
  return mono;
}

// Coarse value k stands for frames 8k to 8k + 7; up to seven frames left over at the end are
// dropped.
std::vector<float> Coarse(std::span<const float> x) {
  std::vector<float> coarse(x.size() / kCoarse);
  for (size_t i = 0; i < coarse.size(); ++i) {
    float sum = 0.0f;
    for (size_t j = 0; j < kCoarse; ++j)
      sum += x[i * kCoarse + j];
    coarse[i] = sum / kCoarse;
  }
  return coarse;
}

// Running sums of the squares: the energy of any stretch at the same cost.
std::vector<double> SquareSums(std::span<const float> x) {
  // One entry more than x, so frames k to k + n - 1 hold sums[k + n] - sums[k] and back() is the
  // total, 0 for empty input. For 1, 2, 3 the sums are 0, 1, 5, 14, and the last two values hold
  // 14 - 1 = 13.
  std::vector<double> sums(x.size() + 1);
  for (size_t i = 0; i < x.size(); ++i)
    sums[i + 1] = sums[i] + double{x[i]} * x[i];
  return sums;
}

// b must be at least as long as a.
double Dot(std::span<const float> a, std::span<const float> b) {
  double sum = 0.0;
  for (size_t i = 0; i < a.size(); ++i)
    sum += double{a[i]} * b[i];
  return sum;
}

// A track playing in the capture: capture frame f is the track's frame f - shift.
struct Mapping {
  // Stays -1 when nothing was found.
  int track = -1;
  ptrdiff_t shift = 0;
  friend bool operator==(const Mapping&, const Mapping&) = default;
};

struct Track {
  std::vector<float> mono, coarse;
  std::vector<double> coarseSums;
};

// The track and the place in it that match the block best, first by the coarse means and
// then frame by frame around the best of them.
Mapping Search(std::span<const float> block, size_t at, const std::vector<Track>& tracks) {
  const std::vector<float> coarseBlock = Coarse(block);
  const double coarseEnergy = SquareSums(coarseBlock).back();
  const double energy = SquareSums(block).back();
  Mapping best;
  // Carried over from track to track, so a later track must beat the best of the earlier ones.
  double bestLikeness = kFound;
  // A silent block matches nothing, and its energy would be a zero divisor below.
  if (coarseEnergy <= 0.0) return best;
  for (size_t t = 0; t < tracks.size(); ++t) {
    const Track& track = tracks[t];
    const std::vector<double> dot = SlidingDot(coarseBlock, track.coarse);
    size_t found = 0;
    double foundLikeness = 0.0;
    for (size_t k = 0; k < dot.size(); ++k) {
      const double e = track.coarseSums[k + coarseBlock.size()] - track.coarseSums[k];
      const double likeness = e > 0.0 ? dot[k] / std::sqrt(coarseEnergy * e) : 0.0;
      if (likeness > foundLikeness) {
        found = k;
        foundLikeness = likeness;
      }
    }
    const size_t centre = found * kCoarse;
    // Tries eight frames either side of the coarse peak: peak 100 gives frames 792 to 808. Near
    // the start the range is cut at 0, as the unsigned difference would wrap.
    for (size_t k = centre > kCoarse ? centre - kCoarse : 0;
         k <= centre + kCoarse && k + block.size() <= track.mono.size(); ++k) {
      const std::span<const float> piece = std::span(track.mono).subspan(k, block.size());
      const double e = SquareSums(piece).back();
      const double likeness = e > 0.0 ? Dot(block, piece) / std::sqrt(energy * e) : 0.0;
      if (likeness > bestLikeness) {
        best = {static_cast<int>(t), static_cast<ptrdiff_t>(at) - static_cast<ptrdiff_t>(k)};
        bestLikeness = likeness;
      }
    }
  }
  return best;
}

}  // namespace

Stereo ReadCapture(const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = ReadFileBytes(path);
  // Raw 16-bit samples, low byte first, with no header skipped: bytes 34 12 become 0x1234.
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  return FromInterleaved(samples);
}

Stereo DecodeTrack(const std::filesystem::path& mp3) {
  Mp3Decoder decoder(mp3);
  // The tracks are subtracted from the capture frame by frame, so another rate would drift out of
  // step.
  if (decoder.Channels() != 2 || decoder.SampleRate() != 44100)
    throw std::runtime_error(mp3.string() + " is not stereo at 44.1 kHz");
  std::vector<int16_t> samples;
  std::vector<int16_t> buffer(4096);
  // The decoder writes through this view straight into buffer and counts bytes, hence got / 2
  // samples.
  const std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size() * 2);
  for (size_t got; (got = decoder.Read(bytes)) > 0;)
    samples.insert(samples.end(), buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(got / 2));
  return FromInterleaved(samples);
}

TakenApart TakeApart(const Stereo& capture, const std::vector<Stereo>& tracks) {
  std::vector<Track> searched;
  for (const Stereo& track : tracks) {
    Track t{Mono(track), {}, {}};
    t.coarse = Coarse(t.mono);
    t.coarseSums = SquareSums(t.coarse);
    searched.push_back(std::move(t));
  }
  const std::vector<float> monoCapture = Mono(capture);
  const size_t frames = capture.Frames();

  // Every half second, the track that plays around there and where.
  std::vector<Mapping> mappings;
  // A capture shorter than a block is still searched once, whole, if it yields at least one coarse
  // mean. Otherwise only full blocks count: 100000 frames are searched at 0 and 22050, and the
  // tail relies on the mappings found there.
  for (size_t at = 0; at + kBlock <= frames || (at == 0 && frames >= kCoarse); at += kAnchorStep) {
    const size_t n = std::min(kBlock, frames - at);
    const Mapping found = Search(std::span(monoCapture).subspan(at, n), at, searched);
    // Successive blocks of one playing give the same mapping, kept once; a restarted track has
    // another shift and so gets its own.
    if (found.track >= 0 && std::find(mappings.begin(), mappings.end(), found) == mappings.end())
      mappings.push_back(found);
  }

  // In each piece the mapping that explains most of it, at the gain that fits.
  TakenApart out;
  out.music.left.assign(frames, 0.0f);
  out.music.right.assign(frames, 0.0f);
  out.track.assign(frames, -1);
  out.gain.assign(frames, 0.0f);
  for (size_t at = 0; at < frames; at += kPiece) {
    const size_t n = std::min(kPiece, frames - at);
    const Stereo* bestTrack = nullptr;
    size_t bestOffset = 0;
    double bestExplained = 0.0, bestGain = 0.0;
    int bestIndex = -1;
    for (const Mapping& m : mappings) {
      const ptrdiff_t offset = static_cast<ptrdiff_t>(at) - m.shift;
      const Stereo& track = tracks[static_cast<size_t>(m.track)];
      // The track must cover the whole piece.
      if (offset < 0 || static_cast<size_t>(offset) + n > track.Frames()) continue;
      const auto o = static_cast<size_t>(offset);
      const auto c = [&](const std::vector<float>& x) { return std::span(x).subspan(at, n); };
      const auto t = [&](const std::vector<float>& x) { return std::span(x).subspan(o, n); };
      const double ct = Dot(c(capture.left), t(track.left)) + Dot(c(capture.right), t(track.right));
      const double tt = Dot(t(track.left), t(track.left)) + Dot(t(track.right), t(track.right));
      // A silent stretch has no gain to fit, and a negative fit is no match.
      if (tt <= 0.0 || ct <= 0.0) continue;
      // The energy the fitted gain accounts for. A piece that is the track at half level, with tt
      // = 8, has ct = 4, gain 0.5 and explains 2, all of its energy.
      const double explained = ct * ct / tt;
      if (explained > bestExplained) {
        bestTrack = &track;
        bestOffset = o;
        bestExplained = explained;
        bestGain = ct / tt;
        bestIndex = m.track;
      }
    }
    // Without a match the music stays zero and the track -1, so the whole piece counts as
    // remainder.
    if (bestTrack == nullptr) continue;
    for (size_t i = 0; i < n; ++i) {
      out.music.left[at + i] = static_cast<float>(bestGain) * bestTrack->left[bestOffset + i];
      out.music.right[at + i] = static_cast<float>(bestGain) * bestTrack->right[bestOffset + i];
      out.track[at + i] = bestIndex;
      out.gain[at + i] = static_cast<float>(bestGain);
    }
  }

  out.effects.resize(frames);
  out.error.resize(frames);
  // A sound equal in both channels lands wholly in effects and cancels in error, which keeps only
  // what differs between the sides.
  for (size_t i = 0; i < frames; ++i) {
    const float left = capture.left[i] - out.music.left[i];
    const float right = capture.right[i] - out.music.right[i];
    out.effects[i] = 0.5f * (left + right);
    out.error[i] = 0.5f * (left - right);
  }
  return out;
}

std::vector<Onset> FindSound(std::span<const float> effects, std::span<const float> sound,
                             double likeness) {
  std::vector<Onset> onsets;
  const std::vector<double> dot = SlidingDot(sound, effects);
  if (dot.empty()) return onsets;
  const std::vector<double> sums = SquareSums(effects);
  const double soundEnergy = SquareSums(sound).back();
  const auto like = [&](size_t k) {
    const double energy = sums[k + sound.size()] - sums[k];
    return energy > 0.0 ? dot[k] / std::sqrt(energy * soundEnergy) : 0.0;
  };
  for (size_t k = 0; k < dot.size(); ++k) {
    if (like(k) < likeness) continue;
    // The first frame over the threshold may lie on the slope of the peak, so the best one within
    // a sound's length is taken.
    size_t best = k;
    for (size_t j = k; j < std::min(dot.size(), k + sound.size()); ++j) {
      if (like(j) > like(best)) best = j;
    }
    // The gain is 1 where the sound was mixed at the level of its samples.
    onsets.push_back({best, dot[best] / soundEnergy});
    // Starts closer than about half a sound merge into one: with 1000 frames and a best of 5010,
    // the search resumes at 5511.
    k = best + sound.size() / 2;
  }
  return onsets;
}

}  // namespace zephyrion::testing
