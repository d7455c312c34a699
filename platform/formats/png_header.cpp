/*
 * Checks the structure of a PNG picture held in memory and returns its width and height; no pixel
 * data is decompressed. Both entry points read the signature and then the IHDR chunk through one
 * ByteReader, so each step relies on the previous one having left the reader at the right byte.
 * ReadPngSize stops after the IHDR fields, while ValidatePng goes on through the chunks, comparing
 * CRCs, until it reaches IEND. Problems found here are thrown by Fail as an AssetFormatError with
 * an offset into the picture.
 */
#include "platform/formats/png_header.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/formats/asset_files.hpp"
#include "platform/formats/byte_reader.hpp"

namespace zephyrion::formats {
namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFF;
constexpr uint32_t kIhdrLength = 13;

uint32_t Crc32(std::span<const uint8_t> bytes) {
  // A chunk is at most 2^31-1 bytes long plus its type, so its length fits zlib's uInt.
  return static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

[[noreturn]] void Fail(const std::string& what, size_t offset) {
  throw AssetFormatError("PNG " + what + " at picture offset " + std::to_string(offset));
}

// Called only once IsValidChunkType has accepted the type, so the message receives nothing but
// letters.
std::string ChunkName(std::span<const uint8_t> type) {
  return std::string(type.begin(), type.end());
}

// Compares as many characters as type has, so name must be at least that long; callers pass four
// bytes and a four-letter name.
bool IsChunkType(std::span<const uint8_t> type, const char* name) {
  return std::equal(type.begin(), type.end(), name);
}

bool IsValidChunkType(std::span<const uint8_t> type) {
  return std::all_of(type.begin(), type.end(),
                     [](uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Consumes the eight signature bytes, which leaves the reader at the length field of the first
// chunk, where ReadIhdr expects it.
void CheckSignature(ByteReader& reader) {
  std::span<const uint8_t> signature = reader.Bytes(kSignature.size(), "PNG signature");
  if (!std::equal(signature.begin(), signature.end(), kSignature.begin())) {
    Fail("signature is wrong", 0);
  }
}

// Colour type 3 stores palette indexes and stops at 8 bits; types 2, 4 and 6 allow only 8 or 16.
// An unknown colour type has no valid depth, so it is refused here as well.
bool IsValidBitDepth(uint8_t colourType, uint8_t bitDepth) {
  switch (colourType) {
    case 0:
      return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;
    case 3:
      return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
    case 2:
    case 4:
    case 6:
      return bitDepth == 8 || bitDepth == 16;
    default:
      return false;
  }
}

// Reads the IHDR chunk body that follows the signature (its CRC is left to the caller).
PngSize ReadIhdr(ByteReader& reader, bool checkFields) {
  const size_t chunkOffset = reader.Offset();
  const uint32_t length = reader.U32Be("PNG IHDR length");
  std::span<const uint8_t> type = reader.Bytes(4, "PNG IHDR type");
  if (!IsChunkType(type, "IHDR")) Fail("does not start with an IHDR chunk", chunkOffset);
  if (length != kIhdrLength) {
    Fail("IHDR length is " + std::to_string(length) + " instead of 13", chunkOffset);
  }
  const size_t fieldsOffset = reader.Offset();
  const uint32_t width = reader.U32Be("PNG width");
  const uint32_t height = reader.U32Be("PNG height");
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (width == 0 || height == 0) Fail("size " + size + " is out of range", fieldsOffset);
  // These size checks run whatever checkFields says. They also keep both sides small enough for
  // the casts to int32_t at the end.
  if (width > kMaxPictureSide || height > kMaxPictureSide) {
    Fail("size " + size + " is larger than the " + std::to_string(kMaxPictureSide) + "x" +
             std::to_string(kMaxPictureSide) + " a picture may have",
         fieldsOffset);
  }
  const uint8_t bitDepth = reader.U8("PNG bit depth");
  const uint8_t colourType = reader.U8("PNG colour type");
  const uint8_t compression = reader.U8("PNG compression method");
  const uint8_t filter = reader.U8("PNG filter method");
  const uint8_t interlace = reader.U8("PNG interlace method");
  if (checkFields) {
    if (!IsValidBitDepth(colourType, bitDepth)) {
      // Width and height fill the first eight field bytes, so bit depth is at +8, colour type at
      // +9 and the three methods at +10 to +12. With the fields starting at offset 16, a bad depth
      // is reported at 24.
      Fail("bit depth " + std::to_string(bitDepth) + " with colour type " +
               std::to_string(colourType) + " is not valid",
           fieldsOffset + 8);
    }
    if (compression != 0) Fail("compression method is not 0", fieldsOffset + 10);
    if (filter != 0) Fail("filter method is not 0", fieldsOffset + 11);
    if (interlace > 1) Fail("interlace method is not 0 or 1", fieldsOffset + 12);
  }
  return {static_cast<int32_t>(width), static_cast<int32_t>(height)};
}

}  // namespace

// Uses only the first 29 bytes: 8 of signature, 8 of chunk length and type, and 13 of fields. The
// IHDR's CRC is not compared.
PngSize ReadPngSize(std::span<const uint8_t> png) {
  ByteReader reader(png);
  CheckSignature(reader);
  return ReadIhdr(reader, false);
}

PngSize ValidatePng(std::span<const uint8_t> png) {
  ByteReader reader(png);
  CheckSignature(reader);
  PngSize size;
  bool sawIdat = false;
  // Each round handles one chunk, from its length field to its CRC, and the loop ends only by
  // returning at IEND or by throwing.
  for (size_t chunkIndex = 0;; ++chunkIndex) {
    const size_t chunkOffset = reader.Offset();
    if (reader.AtEnd()) Fail("ends without an IEND chunk", chunkOffset);
    std::span<const uint8_t> chunk;
    if (chunkIndex == 0) {
      size = ReadIhdr(reader, true);
      // A chunk's CRC covers its type and data but not its length field, hence the step of 4. For
      // the IHDR at offset 8 this is the 17 bytes from offset 12, and the reader now stands at the
      // CRC at 29.
      chunk = png.subspan(chunkOffset + 4, 4 + kIhdrLength);
    } else {
      const uint32_t length = reader.U32Be("PNG chunk length");
      if (length > kMaxChunkLength) Fail("chunk length is above 2^31-1", chunkOffset);
      reader.Bytes(4, "PNG chunk type");
      reader.Bytes(length, "PNG chunk data");
      chunk = png.subspan(chunkOffset + 4, 4 + size_t{length});
    }
    std::span<const uint8_t> type = chunk.first(4);
    if (!IsValidChunkType(type)) Fail("chunk type is not four letters", chunkOffset + 4);
    // The CRC is compared before the type is acted on, so a damaged IDAT or IEND does not count as
    // one. Reading it also moves the reader to the next chunk.
    if (reader.U32Be("PNG chunk CRC") != Crc32(chunk)) {
      Fail(ChunkName(type) + " chunk CRC does not match", chunkOffset);
    }
    if (chunkIndex > 0 && IsChunkType(type, "IHDR")) Fail("has a second IHDR", chunkOffset);
    if (IsChunkType(type, "IDAT")) sawIdat = true;
    if (IsChunkType(type, "IEND")) {
      // The span includes the type, so a size of 4 means that there is no data.
      if (chunk.size() != 4) Fail("IEND chunk is not empty", chunkOffset);
      if (!sawIdat) Fail("has no IDAT chunk", chunkOffset);
      if (!reader.AtEnd()) Fail("has bytes after the IEND chunk", reader.Offset());
      return size;
    }
  }
}

}  // namespace zephyrion::formats
