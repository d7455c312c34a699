// The enhanced look's sky keeps only the pictures it shows: one that comes back after
// others is drawn again, pixel for pixel as it was.
#include "app/presentation/backdrop.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace zephyrion::look {
namespace {

constexpr int32_t kWidth = 392, kHeight = 478;

std::vector<uint32_t> Drawn(const Backdrop& backdrop) {
  std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
  backdrop.Draw({pixels.data(), kWidth, kWidth, kHeight});
  return pixels;
}

TEST(Backdrop, ASkyThatComesBackLooksAsItDid) {
  Backdrop fresh(kWidth, kHeight);
  fresh.Show(2, true);
  Backdrop travelled(kWidth, kHeight);
  travelled.Show(2, true);
  travelled.Show(5, true);  // the second sky's picture goes
  travelled.Show(2, true);  // and is drawn again
  EXPECT_TRUE(Drawn(travelled) == Drawn(fresh));
}

}  // namespace
}  // namespace zephyrion::look
