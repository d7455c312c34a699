// MP3 encoding with LAME.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/audio/stereo_buffer.hpp"

namespace zephyrion::assetgen {

// The bit rates of the Data folder's music and of the web page's, which must download
// quickly (and the page's lowest, for a track that loses little by it).
inline constexpr int kDataBitRateKbps = 160;
inline constexpr int kWebBitRateKbps = 80;
inline constexpr int kLeanWebBitRateKbps = 64;

// A constant-bit-rate stereo MP3 of the track at kMusicSampleRate. Its first frame is a
// LAME "Info" tag with the frame count, the encoder delay and the padding, so a gapless
// decoder gives back exactly the track's frames. No ID3 tag, nothing that depends on the
// time or the machine: the same track gives the same bytes.
std::vector<uint8_t> EncodeMp3(const StereoBuffer& track, int bitRateKbps = kDataBitRateKbps);

}  // namespace zephyrion::assetgen
