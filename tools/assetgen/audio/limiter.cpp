#include "tools/assetgen/audio/limiter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zephyrion::assetgen {
namespace {

// For each frame, the least value over it and the window - 1 frames after it, round the
// circle: a queue of the positions whose values rise from its head to its tail, kept in a
// ring of the window's size (no position stays in it longer than a window).
std::vector<float> LeastAhead(const std::vector<float>& values, size_t window) {
  const size_t n = values.size();
  std::vector<float> least(n);
  std::vector<size_t> ring(window);
  size_t head = 0, count = 0;
  const auto at = [&](size_t slot) -> size_t& { return ring[(head + slot) % window]; };
  for (size_t k = 0; k < n + window - 1; ++k) {
    const float value = values[k % n];
    while (count > 0 && values[at(count - 1) % n] >= value)
      --count;
    if (count > 0 && at(0) + window <= k) {  // the head has left the window
      head = (head + 1) % window;
      --count;
    }
    at(count++) = k;
    if (k + 1 < window) continue;
    least[k + 1 - window] = values[at(0) % n];
  }
  return least;
}

}  // namespace

void LimitLoop(StereoBuffer& loop, const LimiterSettings& settings) {
  const size_t n = loop.Frames();
  std::vector<float> level(n);
  for (size_t i = 0; i < n; ++i)
    level[i] = std::max(std::abs(loop.left[i]), std::abs(loop.right[i]));
  const float peak = n > 0 ? *std::max_element(level.begin(), level.end()) : 0.0f;
  if (peak == 0.0f) return;
  const float drive = settings.ceiling * std::pow(10.0f, settings.maxReductionDb / 20.0f) / peak;
  const auto window =
      std::clamp<size_t>(static_cast<size_t>(settings.lookaheadSeconds * kMusicSampleRate), 1, n);

  // The gain each frame needs on its own, then the least that the frames ahead need.
  std::vector<float> gain(n);
  for (size_t i = 0; i < n; ++i) {
    const float driven = drive * level[i];
    gain[i] = driven > settings.ceiling ? settings.ceiling / driven : 1.0f;
  }
  gain = LeastAhead(gain, window);

  // The gain comes back up no faster than the release allows. The first turn round the loop
  // settles it, so that the start follows on from the end.
  const double rise = 1.0 - std::exp(-1.0 / (settings.releaseSeconds * kMusicSampleRate));
  double held = 1.0;
  for (int turn = 0; turn < 2; ++turn) {
    for (size_t i = 0; i < n; ++i) {
      held = std::min<double>(gain[i], held + (1.0 - held) * rise);
      if (turn == 1) gain[i] = static_cast<float>(held);
    }
  }

  // Averaged over the window behind each frame, the gain glides down in the look-ahead time
  // and still reaches every peak's need: each frame averaged holds the least of a window that
  // covers the peak.
  double sum = 0.0;
  for (size_t j = n - window + 1; j < n; ++j)
    sum += gain[j];
  std::vector<float> smooth(n);
  for (size_t i = 0; i < n; ++i) {
    sum += gain[i];
    smooth[i] = static_cast<float>(sum / static_cast<double>(window));
    sum -= gain[(i + n - window + 1) % n];
  }
  for (size_t i = 0; i < n; ++i) {
    loop.left[i] *= drive * smooth[i];
    loop.right[i] *= drive * smooth[i];
  }
}

}  // namespace zephyrion::assetgen
