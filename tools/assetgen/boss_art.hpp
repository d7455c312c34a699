// Painters of the stage bosses, shared between the two boss picture files.
#pragma once

#include <cairo.h>

namespace zephyrion::assetgen {

// Sizes that the bosses' timelines rely on; the boss picture files draw to them.
inline constexpr int kBoss4CoreWidth = 274;  // its two TEnemy08 bays sit symmetric about the centre
inline constexpr int kBoss4PodWidth = 56;    // fits in (392 - core width) / 2 beside the core

void DrawBoss4Core(cairo_t* cr);
void DrawBoss4Pod(cairo_t* cr, bool leftPod);
void DrawBoss5Fortress(cairo_t* cr);
void DrawBoss5Core(cairo_t* cr);
void DrawBoss6Hive(cairo_t* cr);
void DrawBoss6Heart(cairo_t* cr);

}  // namespace zephyrion::assetgen
