// Enlarged cut-outs of the frame: small things (a spark, an explosion, the ship under a
// hazard) can be judged only bigger, and an animation only pattern beside pattern.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/surface.hpp"

namespace zephyrion::screenshots {

struct Region {
  int32_t x, y, width, height;
};

// One cut-out of one frame.
struct CutOut {
  Region region;
  std::vector<Rgb> pixels;  // row by row
};

CutOut Cut(const Surface& frame, Region region);

// The cut-outs side by side, each enlarged `scale` times (nearest neighbour), 2 px apart.
void WriteStrip(const std::vector<CutOut>& cuts, int scale, const std::filesystem::path& file);

}  // namespace zephyrion::screenshots
