// The header checks of the PNG pictures kept in image lists. Pictures are not decoded
// here; what is checked is the signature, the IHDR fields and the chunk structure.
#pragma once

#include <cstdint>
#include <span>

namespace zephyrion::formats {

struct PngSize {
  int32_t width = 0;
  int32_t height = 0;
};

// Pictures larger than this on either side are refused before a pixel is decoded: the
// game's largest is 528 x 478, while a 1 MB file of 20000 x 20000 would take 1.6 GB once
// decoded.
inline constexpr uint32_t kMaxPictureSide = 4096;

// The size from the IHDR chunk, checking only the signature and that chunk's place and
// fields. Throws AssetFormatError when there is no such header or the picture is larger
// than kMaxPictureSide. Every decoder calls it before it decodes a pixel.
PngSize ReadPngSize(std::span<const uint8_t> png);

// Checks the signature, the IHDR (first chunk: a size within kMaxPictureSide, the bit
// depth for the colour type, the compression, filter and interlace methods), every chunk's
// length and CRC, at least one IDAT, and IEND as the last chunk with nothing after it.
// Throws AssetFormatError naming the offset inside the picture; returns the picture size.
PngSize ValidatePng(std::span<const uint8_t> png);

}  // namespace zephyrion::formats
