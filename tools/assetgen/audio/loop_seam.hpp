// Makes a rendered song into a track that loops by restarting: what rings on past the
// loop point is laid over the start, where the next time round it would sound.
#pragma once

#include <cstddef>

#include "tools/assetgen/audio/stereo_buffer.hpp"

namespace zephyrion::assetgen {

// Frames at each end of a track that ramp from and to silence. The track's end and start
// meet smoothly when the decoder plays them back to back; when the player leaves a gap
// before it restarts, the gap is silent on both sides instead of a click.
inline constexpr size_t kSeamFrames = 256;

// How a track meets itself: with quiet ends, for a player that may leave a gap before it
// restarts the track, or straight on, for one that plays it round without a gap.
enum class Seam { kQuietEnds, kContinuous };

// rendered holds the song once (loopFrames) followed by its ring-out, which must be
// shorter than the loop. The result is loopFrames long, folded, with any DC offset removed
// and, for quiet ends, kSeamFrames ramps at either end; its level is left as rendered.
StereoBuffer CloseLoop(const StereoBuffer& rendered, size_t loopFrames,
                       Seam seam = Seam::kQuietEnds);

}  // namespace zephyrion::assetgen
