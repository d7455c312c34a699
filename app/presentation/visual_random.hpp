// The enhanced look's own random generator. The game's generator is locked while the look
// works (its draws decide the game), so the look's sparks and flickers come from here:
// a xorshift generator that nothing of the game ever reads.
#pragma once

#include <cstdint>

namespace zephyrion::look {

class VisualRandom {
 public:
  explicit VisualRandom(uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1) {}

  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // A real from low up to, not including, high.
  double Between(double low, double high) {
    return low + (high - low) * (Next() >> 8) / 16777216.0;
  }
  // An integer from 0 to n - 1 (0 when n <= 0).
  int32_t Below(int32_t n) {
    return n <= 0 ? 0
                  : static_cast<int32_t>(
                        (static_cast<uint64_t>(Next()) * static_cast<uint32_t>(n)) >> 32);
  }

 private:
  uint32_t state_;
};

}  // namespace zephyrion::look
