// The boss triggers: the second half of the stage script. When StageProgress enters one
// of eight windows (both bounds excluded) they start a stage boss or a portal wave and
// move StageProgress to the window's upper bound, so that each window fires once.
#pragma once

namespace zephyrion {

class TPlayer;

void RunBossTriggers(TPlayer& ship);

}  // namespace zephyrion
