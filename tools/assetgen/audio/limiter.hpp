// The last step of a music track before encoding: its level. The loop is raised until its
// loudest peaks stand a few decibels over a ceiling just under full scale, and a gentle
// look-ahead limiter brings every peak back under the ceiling. The track comes out as loud
// as the game's effects expect and never clips, and the few peaks that stood out lose a
// little without the music around them pumping.
#pragma once

#include "tools/assetgen/audio/stereo_buffer.hpp"

namespace zephyrion::assetgen {

struct LimiterSettings {
  float ceiling = 0.0f;             // of full scale: no sample of the result is larger
  float maxReductionDb = 0.0f;      // what the loudest peak loses; quieter peaks lose less
  float lookaheadSeconds = 0.005f;  // the gain is down before the peak arrives
  float releaseSeconds = 0.15f;     // time constant of the gain's return to 1
};

// Limits the loop in place. The loop is taken as a circle: the gain where the track ends
// leads into the gain where it starts, as the music does when it restarts.
void LimitLoop(StereoBuffer& loop, const LimiterSettings& settings);

}  // namespace zephyrion::assetgen
