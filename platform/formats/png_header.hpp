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

// The size from the IHDR chunk, checking only the signature and that chunk's place and
// fields. Throws AssetFormatError when there is no such header.
PngSize ReadPngSize(std::span<const uint8_t> png);

// Checks the signature, the IHDR (first chunk: size, bit depth for the colour type,
// compression, filter and interlace methods), every chunk's length and CRC, at least one
// IDAT, and IEND as the last chunk with nothing after it. Throws AssetFormatError naming
// the offset inside the picture; returns the picture size.
PngSize ValidatePng(std::span<const uint8_t> png);

}  // namespace zephyrion::formats
