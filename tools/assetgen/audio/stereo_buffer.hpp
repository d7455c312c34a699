// Rendered music: two channels of float samples, 1.0 being full scale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zephyrion::assetgen {

inline constexpr int32_t kMusicSampleRate = 44100;

struct StereoBuffer {
  std::vector<float> left, right;

  explicit StereoBuffer(size_t frames = 0) : left(frames), right(frames) {}
  size_t Frames() const { return left.size(); }
};

}  // namespace zephyrion::assetgen
