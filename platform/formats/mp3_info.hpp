// The playing time of an MP3 file, read from its frame headers without decoding: the
// headless host uses it to know when a music track would have played to its end.
#pragma once

#include <cstdint>
#include <span>

namespace zephyrion {

// Milliseconds (rounded down) that the MPEG audio Layer III stream plays. ID3v2 tags at
// the start are skipped. When the first frame is a Xing or Info tag, its frame count is
// used, and a LAME extension's encoder delay and padding are taken off, as a gapless
// decoder does; otherwise the frames are counted up to the first byte that does not
// continue the stream (a trailing ID3v1 tag, a cut-off frame). Throws AssetFormatError
// when no stream of at least one whole frame starts right after the tags (junk of up to
// 4 KiB is passed over), or when the time does not fit; never reads out of bounds.
int32_t Mp3DurationMs(std::span<const uint8_t> bytes);

}  // namespace zephyrion
