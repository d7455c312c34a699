/*
 * Walks a sound's bytes once from front to back, filling a WavInfo and throwing at the first rule
 * that is broken. ValidateWav checks the outer header, then loops over the chunks and hands the
 * fmt body to ReadFmt. The data chunk is measured against the block align found there, so fmt has
 * to come first. The duration is worked out last, from the byte rate and the data size.
 */
#include "platform/formats/wav_header.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/formats/asset_files.hpp"
#include "platform/formats/byte_reader.hpp"

namespace zephyrion::formats {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint32_t kMinFmtSize = 16;

[[noreturn]] void Fail(const std::string& what, size_t offset) {
  throw AssetFormatError("WAV " + what + " at sound offset " + std::to_string(offset));
}

// Compares as many characters as the id has bytes, so the name needs at least that many: "fmt "
// keeps its trailing space.
bool IsId(std::span<const uint8_t> id, const char* name) {
  return std::equal(id.begin(), id.end(), name);
}

bool IsSupportedSampleFormat(uint16_t formatTag, uint16_t bits) {
  if (formatTag == kFormatPcm) return bits == 8 || bits == 16 || bits == 24 || bits == 32;
  if (formatTag == kFormatFloat) return bits == 32 || bits == 64;
  return false;
}

// The reads follow the order of the fields in the chunk. Bytes beyond the first 16 are accepted
// and left unread.
void ReadFmt(std::span<const uint8_t> body, size_t bodyOffset, WavInfo& info) {
  if (body.size() < kMinFmtSize) Fail("fmt chunk is shorter than 16 bytes", bodyOffset);
  ByteReader fmt(body);
  info.formatTag = fmt.U16Le("WAV format tag");
  info.channels = fmt.U16Le("WAV channel count");
  info.sampleRate = fmt.U32Le("WAV sample rate");
  info.byteRate = fmt.U32Le("WAV byte rate");
  info.blockAlign = fmt.U16Le("WAV block align");
  info.bitsPerSample = fmt.U16Le("WAV bits per sample");
  if (!IsSupportedSampleFormat(info.formatTag, info.bitsPerSample)) {
    Fail("format " + std::to_string(info.formatTag) + " with " +
             std::to_string(info.bitsPerSample) +
             " bits per sample is not linear PCM (8/16/24/32) or float (32/64)",
         bodyOffset);
  }
  if (info.channels == 0) Fail("channel count is 0", bodyOffset + 2);
  if (info.sampleRate == 0) Fail("sample rate is 0", bodyOffset + 4);
  // Stereo at 16 bits gives 2 * 16 / 8 = 4. With channels and bits already checked, a match also
  // means that the block align is not zero, which the remainder in ValidateWav relies on.
  if (info.blockAlign != uint32_t{info.channels} * info.bitsPerSample / 8) {
    Fail("block align does not match channels and bits per sample", bodyOffset + 12);
  }
  // Multiplied in 64 bits, because a high rate times a large block could wrap in 32 and match by
  // accident. 44100 * 4 gives 176400.
  if (info.byteRate != uint64_t{info.sampleRate} * info.blockAlign) {
    Fail("byte rate does not match sample rate and block align", bodyOffset + 8);
  }
}

}  // namespace

WavInfo ValidateWav(std::span<const uint8_t> wav) {
  ByteReader reader(wav);
  if (!IsId(reader.Bytes(4, "WAV RIFF id"), "RIFF")) Fail("does not start with RIFF", 0);
  const uint32_t riffSize = reader.U32Le("WAV RIFF size");
  // The size field leaves out the id and itself, 8 bytes together: a 44-byte sound must say 36.
  if (riffSize != wav.size() - 8) {
    Fail("RIFF size " + std::to_string(riffSize) + " does not match the " +
             std::to_string(wav.size() - 8) + " bytes that follow",
         4);
  }
  if (!IsId(reader.Bytes(4, "WAV form type"), "WAVE")) Fail("form type is not WAVE", 8);

  WavInfo info;
  bool sawFmt = false;
  bool sawData = false;
  while (!reader.AtEnd()) {
    const size_t chunkOffset = reader.Offset();
    std::span<const uint8_t> id = reader.Bytes(4, "WAV chunk id");
    const uint32_t size = reader.U32Le("WAV chunk size");
    std::span<const uint8_t> body = reader.Bytes(size, "WAV chunk data");
    // The pad byte is not part of the size: a chunk of size 5 takes 8 + 5 + 1 = 14 bytes. Chunks
    // with other ids are passed over by these same reads.
    if (size % 2 == 1) reader.Bytes(1, "WAV chunk pad byte");
    const size_t bodyOffset = chunkOffset + 8;
    if (IsId(id, "fmt ")) {
      if (sawFmt) Fail("has a second fmt chunk", chunkOffset);
      ReadFmt(body, bodyOffset, info);
      sawFmt = true;
    } else if (IsId(id, "data")) {
      if (!sawFmt) Fail("data chunk comes before the fmt chunk", chunkOffset);
      if (sawData) Fail("has a second data chunk", chunkOffset);
      if (size % info.blockAlign != 0) {
        Fail("data size " + std::to_string(size) + " is not a whole number of " +
                 std::to_string(info.blockAlign) + "-byte blocks",
             chunkOffset + 4);
      }
      info.dataBytes = size;
      sawData = true;
    }
  }
  if (!sawFmt) Fail("has no fmt chunk", wav.size());
  if (!sawData) Fail("has no data chunk", wav.size());

  // Widened first, since more than 4294967 bytes times 1000 no longer fits 32 bits. 88200 bytes at
  // 176400 a second give 500 ms; an empty data chunk gives 0.
  const uint64_t durationMs = uint64_t{info.dataBytes} * 1000 / info.byteRate;
  if (durationMs > uint64_t{std::numeric_limits<int32_t>::max()}) {
    Fail("sound is too long: " + std::to_string(durationMs) + " ms", 0);
  }
  info.durationMs = static_cast<int32_t>(durationMs);
  return info;
}

}  // namespace zephyrion::formats
