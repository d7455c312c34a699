// The stage script: run by the current ship at the end of its every move, through the
// world's StageScript hook. Every 30 ticks it spawns the current stage's enemies, then
// the boss triggers and the final-battle trigger watch StageProgress. Nothing runs while
// Stage is below 0.
#pragma once

namespace zephyrion {

class TPlayer;

void RunStageScript(TPlayer& ship);

}  // namespace zephyrion
