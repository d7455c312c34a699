// The player's ship as drawn in Images1.dxg, for the pictures that show it elsewhere.
#pragma once

#include <cairo.h>

namespace zephyrion::assetgen {

// The ship in its 32 x 32 box, nose up.
void DrawPlayerShip(cairo_t* cr);

}  // namespace zephyrion::assetgen
