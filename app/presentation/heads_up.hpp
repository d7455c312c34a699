// The enhanced look under the game's heads-up texts at the foot of the playfield: a dark
// translucent plate, so that the ships, "Bom:OK" and the score stay legible over the enemies
// that pass there, and a bomb beside "Bom:OK", lit while the bomb is ready, dark once it is
// spent.
#pragma once

namespace zephyrion {

struct GameState;
class Surface;
class TextRenderer;

namespace look {

void DrawHeadsUpPlate(Surface& surface, TextRenderer& text, const GameState& state);

}  // namespace look
}  // namespace zephyrion
