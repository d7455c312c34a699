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

// rendered holds the song once (loopFrames) followed by its ring-out, which must be
// shorter than the loop. The result is loopFrames long, folded, with quiet ends and any DC
// offset removed; its level is left as rendered.
StereoBuffer CloseLoop(const StereoBuffer& rendered, size_t loopFrames);

}  // namespace zephyrion::assetgen
