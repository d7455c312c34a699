// The six last bosses: each stage boss come back as a small dark echo of itself, on a violet
// hexagon that matches the corners of the shield they ride on.
#pragma once

#include <cairo.h>

namespace zephyrion::assetgen {

// Square, so that a boss in the shield's bottom slot (placed by half its width) is centred
// on the corner; small enough that TLastBoss2 at (320, 100) and TLastBoss6 at (300, 50) do
// not overlap in the other route.
inline constexpr int kLastBossSize = 48;

// number: 1 to 6, the stage boss it echoes.
void DrawLastBoss(cairo_t* cr, int number);

}  // namespace zephyrion::assetgen
