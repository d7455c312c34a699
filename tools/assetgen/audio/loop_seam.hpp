// Makes a rendered song into a track that loops by restarting: what rings on past the
// loop point is laid over the start, where the next time round it would sound.
#pragma once

#include <cstddef>

#include "tools/assetgen/audio/stereo_buffer.hpp"

namespace zephyrion::assetgen {

// The level of the loudest sample of a finished track: about -3 dBFS, which leaves the
// MP3 encoder room for its overshoot.
inline constexpr float kMusicPeak = 0.7f;

// Frames at each end of a track that ramp from and to silence. The track's end and start
// meet smoothly when the decoder plays them back to back; when the player leaves a gap
// before it restarts, the gap is silent on both sides instead of a click.
inline constexpr size_t kSeamFrames = 256;

// rendered holds the song once (loopFrames) followed by its ring-out, which must be
// shorter than the loop. The result is loopFrames long, folded, with quiet ends, and
// scaled to kMusicPeak, with any DC offset removed.
StereoBuffer CloseLoop(const StereoBuffer& rendered, size_t loopFrames);

}  // namespace zephyrion::assetgen
