// Painters of the later enemies (the edge-runners, the diver, the corner formation, the mine
// and the side-crosser), shared between the two enemy picture files.
#pragma once

#include <cairo.h>

namespace zephyrion::assetgen {

void DrawEdgeRunner(cairo_t* cr, bool onLeftEdge);
void DrawDiver(cairo_t* cr);
void DrawTurnedDiver(cairo_t* cr);
void DrawCornerRunner(cairo_t* cr);
// quarterTurns: 0 flies down, 1 left, 2 up, 3 right.
void DrawSplinter(cairo_t* cr, int quarterTurns);
void DrawMine(cairo_t* cr);
void DrawMineBurst(cairo_t* cr);
void DrawSideCrosser(cairo_t* cr);

}  // namespace zephyrion::assetgen
