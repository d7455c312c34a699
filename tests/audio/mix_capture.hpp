// The game's real output, captured from SDL's disk audio driver, taken apart: where each
// music track plays in it and at what gain, the effects left when the music is taken out,
// and where a given effect starts among them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace zephyrion::testing {

// Stereo samples, 1.0 being full scale.
struct Stereo {
  std::vector<float> left, right;
  size_t Frames() const { return left.size(); }
};

// A capture of the disk driver: signed 16-bit little-endian stereo frames.
Stereo ReadCapture(const std::filesystem::path& path);

// A track as the game's own decoder gives it.
Stereo DecodeTrack(const std::filesystem::path& mp3);

struct TakenApart {
  Stereo music;                // each track where it plays, at the gain it plays at there
  std::vector<float> effects;  // what is left, the mean of both channels (every effect is mono)
  std::vector<float> error;    // half the difference of what is left in the two channels:
                               // music that was not taken out exactly
  std::vector<int> track;      // by frame: which of the tracks plays, or -1
  std::vector<float> gain;     // by frame: the gain the track plays at there
};

// Finds in every piece of the capture the track that plays there and where, fits its gain
// (the music's own, a duck's and the mixer's limiter's) and takes it out.
TakenApart TakeApart(const Stereo& capture, const std::vector<Stereo>& tracks);

struct Onset {
  size_t frame;
  double gain;  // of the sound as it was mixed, 1 being the sound's own level
};

// Where the sound starts in the effects: wherever the effects match it closely (a
// normalized correlation above `likeness`), the closest match in each stretch as long as
// the sound.
std::vector<Onset> FindSound(std::span<const float> effects, std::span<const float> sound,
                             double likeness = 0.7);

}  // namespace zephyrion::testing
