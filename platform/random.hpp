// The game's one random generator: a 32-bit linear congruential generator, seeded once.
// Random(n) gives 0..n-1 from the high bits of the state.
#pragma once

#include <cstdint>

namespace zephyrion {

class RandomGenerator {
 public:
  void Seed(uint32_t seed) { state_ = seed; }
  uint32_t State() const { return state_; }

  // An integer from 0 to n - 1; 0 when n is 0 or negative.
  int32_t Random(int32_t n) {
    state_ = state_ * 134775813u + 1u;
    if (n <= 0) return 0;
    return static_cast<int32_t>((static_cast<uint64_t>(state_) * static_cast<uint32_t>(n)) >> 32);
  }

 private:
  uint32_t state_ = 0;
};

}  // namespace zephyrion
