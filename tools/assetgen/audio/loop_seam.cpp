#include "tools/assetgen/audio/loop_seam.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace zephyrion::assetgen {
namespace {

constexpr double kPi = std::numbers::pi;

// Raised cosine from 0 (x = 0) to 1 (x = 1).
float Rise(double x) {
  return static_cast<float>(0.5 - 0.5 * std::cos(kPi * x));
}

// Some soundfont samples sit off centre. A one-pole high-pass at 5 Hz takes the offset out;
// it runs round the loop, settling on the loop's last second before it filters the whole,
// so the filtered loop still meets itself at the seam.
void RemoveDc(std::vector<float>& loop) {
  const double keep = 1.0 - 2.0 * kPi * 5.0 / kMusicSampleRate;
  double in = 0.0, out = 0.0;
  const auto step = [&](float x) {
    out = x - in + keep * out;
    in = x;
    return static_cast<float>(out);
  };
  const size_t settle = std::min<size_t>(loop.size(), kMusicSampleRate);
  for (size_t i = loop.size() - settle; i < loop.size(); ++i)
    step(loop[i]);
  for (float& s : loop)
    s = step(s);
}

}  // namespace

StereoBuffer CloseLoop(const StereoBuffer& rendered, size_t loopFrames, Seam seam) {
  if (rendered.Frames() < loopFrames || rendered.Frames() - loopFrames >= loopFrames ||
      loopFrames < 2 * kSeamFrames) {
    throw std::invalid_argument("the ring-out must be shorter than the loop");
  }
  const size_t ringOut = rendered.Frames() - loopFrames;
  StereoBuffer out(loopFrames);
  std::copy_n(rendered.left.begin(), loopFrames, out.left.begin());
  std::copy_n(rendered.right.begin(), loopFrames, out.right.begin());

  // The ring-out's last quarter, long past audible, is ramped down so that folding it in
  // leaves no step where it ends.
  const size_t fadeStart = ringOut - ringOut / 4;
  for (size_t i = 0; i < ringOut; ++i) {
    const float gain =
        i < fadeStart
            ? 1.0f
            : Rise(static_cast<double>(ringOut - i) / static_cast<double>(ringOut - fadeStart));
    out.left[i] += gain * rendered.left[loopFrames + i];
    out.right[i] += gain * rendered.right[loopFrames + i];
  }

  RemoveDc(out.left);
  RemoveDc(out.right);

  if (seam == Seam::kContinuous) return out;
  for (size_t i = 0; i < kSeamFrames; ++i) {
    const float gain = Rise(static_cast<double>(i) / kSeamFrames);
    out.left[i] *= gain;
    out.right[i] *= gain;
    out.left[loopFrames - 1 - i] *= gain;
    out.right[loopFrames - 1 - i] *= gain;
  }

  return out;
}

}  // namespace zephyrion::assetgen
