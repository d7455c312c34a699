// The enhanced look's sky keeps only what it shows and works its distant matter out as it
// comes into view: a sky that comes back after others is drawn again pixel for pixel as it
// was, and what it keeps in between never shows.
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

TEST(Backdrop, ASkyDrawnAllAlongLooksAsOneDrawnOnlyAtTheEnd) {
  Backdrop watched(kWidth, kHeight);
  Backdrop unwatched(kWidth, kHeight);
  for (Backdrop* backdrop : {&watched, &unwatched})
    backdrop->Show(0, true);
  // Well over a whole picture's drift, with the final battle's sky flowing in half-way.
  for (int step = 0; step < 800; ++step) {
    for (Backdrop* backdrop : {&watched, &unwatched}) {
      backdrop->Show(step < 400 ? 0 : kFinalSky, false);
      backdrop->Advance(100);
    }
    Drawn(watched);
  }
  EXPECT_TRUE(Drawn(watched) == Drawn(unwatched));
}

}  // namespace
}  // namespace zephyrion::look
