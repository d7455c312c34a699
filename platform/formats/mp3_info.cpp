/*
 * Finds how long an MP3 stream plays by following its frame headers; no audio is decoded.
 * Mp3DurationMs first steps over leading ID3v2 tags, then tries successive offsets until
 * ParseHeader accepts four bytes and StartsStream confirms that a stream begins there. The sample
 * total comes from a Xing or Info tag in that first frame when there is one, and otherwise from
 * CountFrames, which hops from header to header. All functions work on spans of the caller's bytes
 * and keep no state between calls.
 */
#include "platform/formats/mp3_info.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/formats/asset_files.hpp"
#include "platform/formats/byte_reader.hpp"

namespace zephyrion {
namespace {

// How far past the ID3v2 tags the first frame may start: encoders pad after a tag, but
// a stream that starts further in is more likely a chance pattern in some other file.
constexpr size_t kMaxLeadingJunk = 4096;

enum class MpegVersion { k1, k2, k25 };

struct FrameHeader {
  MpegVersion version = MpegVersion::k1;
  int32_t sampleRate = 0;
  int32_t samplesPerFrame = 0;
  size_t length = 0;  // bytes, the header included
  bool crc = false;
  bool mono = false;
};

// Layer III bit rates in kbit/s by the header's index; 0 (free format) and 15 are invalid.
constexpr int32_t kBitRatesV1[16] = {0,   32,  40,  48,  56,  64,  80,  96,
                                     112, 128, 160, 192, 224, 256, 320, 0};
constexpr int32_t kBitRatesV2[16] = {0,  8,  16, 24,  32,  40,  48,  56,
                                     64, 80, 96, 112, 128, 144, 160, 0};
constexpr int32_t kSampleRatesV1[3] = {44100, 48000, 32000};

// Decodes the four header bytes at offset, or gives nothing when they cannot start a Layer III
// frame. For example, FF FB 90 00 has version bits 3, layer bits 1, bit rate index 9 and sample
// rate index 0: 128 kbit/s at 44100 Hz, without a CRC.
std::optional<FrameHeader> ParseHeader(std::span<const uint8_t> bytes, size_t offset) {
  // The offset is compared first, because the unsigned subtraction would wrap around for an offset
  // past the end.
  if (offset > bytes.size() || bytes.size() - offset < 4) return std::nullopt;
  const uint8_t b1 = bytes[offset + 1], b2 = bytes[offset + 2], b3 = bytes[offset + 3];
  if (bytes[offset] != 0xFF || (b1 & 0xE0) != 0xE0) return std::nullopt;
  const int versionBits = (b1 >> 3) & 3;
  const int layerBits = (b1 >> 1) & 3;
  const int bitRateIndex = b2 >> 4;
  const int sampleRateIndex = (b2 >> 2) & 3;
  const int emphasis = b3 & 3;
  // Version 1, sample rate index 3 and emphasis 2 are reserved values, and layer bits 1 mean Layer
  // III. Refusing index 3 here also keeps the lookup in the three-entry rate table in bounds.
  if (versionBits == 1 || layerBits != 1 || sampleRateIndex == 3 || emphasis == 2)
    return std::nullopt;

  FrameHeader header;
  header.version = versionBits == 3   ? MpegVersion::k1
                   : versionBits == 2 ? MpegVersion::k2
                                      : MpegVersion::k25;
  const bool v1 = header.version == MpegVersion::k1;
  const int32_t bitRate = (v1 ? kBitRatesV1 : kBitRatesV2)[bitRateIndex];
  if (bitRate == 0) return std::nullopt;
  // The lower versions run at half and a quarter of the table's rates: 44100 becomes 22050 or
  // 11025.
  const int32_t rateDivisor = v1 ? 1 : header.version == MpegVersion::k2 ? 2 : 4;
  header.sampleRate = kSampleRatesV1[sampleRateIndex] / rateDivisor;
  header.samplesPerFrame = v1 ? 1152 : 576;
  const size_t padding = (b2 >> 1) & 1;
  // A frame's bytes are its samples / 8 times the bit rate over the sample rate, rounded down:
  // 1152 / 8 * 128 * 1000 / 44100 gives 417, or 418 with the padding byte. The smallest result the
  // tables allow is 24, so a walk that adds this length keeps moving forward.
  header.length =
      static_cast<size_t>(header.samplesPerFrame / 8 * bitRate * 1000 / header.sampleRate) +
      padding;
  header.crc = (b1 & 1) == 0;
  header.mono = (b3 >> 6) == 3;
  return header;
}

// Bit rate, padding and channel mode may differ from frame to frame, as they do in variable bit
// rate files. The version fixes samplesPerFrame, so frames that match here can be counted and
// multiplied by a single value.
bool SameStream(const FrameHeader& a, const FrameHeader& b) {
  return a.version == b.version && a.sampleRate == b.sampleRate;
}

bool StartsWith(std::span<const uint8_t> bytes, size_t offset, std::string_view text) {
  return offset <= bytes.size() && bytes.size() - offset >= text.size() &&
         std::equal(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Offset just past the ID3v2 tags at the start.
size_t SkipId3v2Tags(std::span<const uint8_t> bytes) {
  size_t offset = 0;
  // Several tags may follow one another. Fewer than ten bytes left after "ID3" cannot hold a tag
  // header, so the loop stops there without an error.
  while (StartsWith(bytes, offset, "ID3") && bytes.size() - offset >= 10) {
    const auto tag = bytes.subspan(offset, 10);
    uint32_t size = 0;
    for (size_t i = 6; i < 10; ++i) {
      if (tag[i] & 0x80)
        throw AssetFormatError("MP3 ID3v2 tag size at offset " + std::to_string(offset) +
                               " is not syncsafe");
      // Each size byte carries seven bits, so 00 00 02 01 means 2 * 128 + 1 = 257. The size leaves
      // out the ten-byte header and the optional footer, which are added below.
      size = size << 7 | tag[i];
    }
    const size_t footer = (tag[5] & 0x10) ? 10 : 0;
    const size_t total = 10 + size_t{size} + footer;
    if (total > bytes.size() - offset) {
      throw AssetFormatError("MP3 ID3v2 tag at offset " + std::to_string(offset) +
                             " runs past the end");
    }
    offset += total;
  }
  return offset;
}

// A frame that fits and is followed by another frame of the same stream, an ID3v1 tag or
// the end of the data: a lone sync pattern in junk rarely passes both.
bool StartsStream(std::span<const uint8_t> bytes, size_t offset, const FrameHeader& header) {
  if (header.length > bytes.size() - offset) return false;
  const size_t next = offset + header.length;
  if (next == bytes.size() || StartsWith(bytes, next, "TAG")) return true;
  const auto following = ParseHeader(bytes, next);
  return following && SameStream(header, *following);
}

// Counts from offset to the first header that is missing, belongs to another stream or announces
// more bytes than are left. An offset at the very end gives 0.
int64_t CountFrames(std::span<const uint8_t> bytes, size_t offset, const FrameHeader& first) {
  int64_t count = 0;
  while (const auto header = ParseHeader(bytes, offset)) {
    if (!SameStream(first, *header) || header->length > bytes.size() - offset) break;
    ++count;
    offset += header->length;
  }
  return count;
}

struct InfoTag {
  std::optional<int64_t> frames;   // audio frames, the tag's own frame not counted
  int64_t delay = 0, padding = 0;  // samples the encoder added at the start and the end
};

// The Xing or Info tag that encoders put in a silent first frame, with LAME's extension.
std::optional<InfoTag> ReadInfoTag(std::span<const uint8_t> frame, const FrameHeader& header) {
  const bool v1 = header.version == MpegVersion::k1;
  const size_t sideInfo = v1 ? (header.mono ? 17 : 32) : (header.mono ? 9 : 17);
  // The tag follows the header, the CRC if present, and the side information, whose size depends
  // on version and channels: 4 + 32 = 36 for MPEG-1 stereo without a CRC.
  const size_t tagOffset = 4 + (header.crc ? 2 : 0) + sideInfo;
  if (!StartsWith(frame, tagOffset, "Xing") && !StartsWith(frame, tagOffset, "Info"))
    return std::nullopt;

  formats::ByteReader reader(frame.subspan(tagOffset + 4));
  InfoTag tag;
  // Each flag bit announces one optional field, stored in this order. Fields of no interest must
  // still be read past, or the extension would be looked for in the wrong place.
  const uint32_t flags = reader.U32Be("MP3 Info tag flags");
  if (flags & 1) tag.frames = reader.U32Be("MP3 Info tag frame count");
  if (flags & 2) reader.Bytes(4, "MP3 Info tag byte count");
  if (flags & 4) reader.Bytes(100, "MP3 Info tag seek table");
  if (flags & 8) reader.Bytes(4, "MP3 Info tag quality");

  constexpr size_t kLameExtension = 36;
  // With too few bytes left the span stays empty, matches none of the names below, and delay and
  // padding remain 0.
  const auto extension = reader.Remaining() >= kLameExtension
                             ? reader.Bytes(kLameExtension, "LAME tag")
                             : std::span<const uint8_t>();
  if (StartsWith(extension, 0, "LAME") || StartsWith(extension, 0, "Lavc") ||
      StartsWith(extension, 0, "Lavf")) {
    // Two 12-bit numbers share three bytes: 24 05 14 gives a delay of 0x240 = 576 and a padding of
    // 0x514 = 1300.
    tag.delay = extension[21] << 4 | extension[22] >> 4;
    tag.padding = (extension[22] & 0x0F) << 8 | extension[23];
  }
  return tag;
}

}  // namespace

int32_t Mp3DurationMs(std::span<const uint8_t> bytes) {
  const size_t start = SkipId3v2Tags(bytes);
  const size_t scanEnd = std::min(bytes.size(), start + kMaxLeadingJunk);
  for (size_t offset = start; offset < scanEnd; ++offset) {
    const auto first = ParseHeader(bytes, offset);
    if (!first || !StartsStream(bytes, offset, *first)) continue;

    int64_t samples = 0;
    if (const auto tag = ReadInfoTag(bytes.subspan(offset, first->length), *first)) {
      // The tag's own frame holds no audio, so without a stored count the counting starts at the
      // frame after it.
      const int64_t frames =
          tag->frames ? *tag->frames : CountFrames(bytes, offset + first->length, *first);
      // 100 frames of 1152 samples less 576 and 1300 leave 113324, which is 2569 ms at 44100 Hz.
      // The clamp covers a tag whose delay and padding exceed its frames.
      samples = std::max<int64_t>(0, frames * first->samplesPerFrame - tag->delay - tag->padding);
    } else {
      samples = CountFrames(bytes, offset, *first) * first->samplesPerFrame;
    }
    const int64_t ms = samples * 1000 / first->sampleRate;
    if (ms > std::numeric_limits<int32_t>::max())
      throw AssetFormatError("MP3 plays too long: " + std::to_string(ms) + " ms");
    return static_cast<int32_t>(ms);
  }
  throw AssetFormatError("MP3 has no MPEG audio Layer III frame at offset " +
                         std::to_string(start));
}

}  // namespace zephyrion
