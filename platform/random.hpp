// The game's one random generator: a 32-bit linear congruential generator, seeded once.
// Random(n) gives 0..n-1 from the high bits of the state.
//
// Only the game may draw from it: replays and checksums depend on every draw. While the
// picture or the sounds of the enhanced look are being made, the generator is locked
// (DrawLock), and a draw from it then stops the program with a message, so that a test
// that reaches such a draw fails at once instead of passing with a changed game.
#pragma once

#include <cstdint>

namespace zephyrion {

class RandomGenerator {
 public:
  void Seed(uint32_t seed) { state_ = seed; }
  uint32_t State() const { return state_; }

  // An integer from 0 to n - 1; 0 when n is 0 or negative.
  int32_t Random(int32_t n) {
    if (locks_ > 0) DrawnWhileLocked();
    state_ = state_ * 134775813u + 1u;
    if (n <= 0) return 0;
    return static_cast<int32_t>((static_cast<uint64_t>(state_) * static_cast<uint32_t>(n)) >> 32);
  }

  // Locks the generator for as long as it lives; locks nest.
  class DrawLock {
   public:
    explicit DrawLock(RandomGenerator& generator) : generator_(generator) { ++generator_.locks_; }
    ~DrawLock() { --generator_.locks_; }
    DrawLock(const DrawLock&) = delete;
    DrawLock& operator=(const DrawLock&) = delete;

   private:
    RandomGenerator& generator_;
  };
  bool Locked() const { return locks_ > 0; }

 private:
  [[noreturn]] static void DrawnWhileLocked();

  uint32_t state_ = 0;
  int locks_ = 0;
};

}  // namespace zephyrion
