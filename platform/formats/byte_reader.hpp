// Bounds-checked reading of a byte buffer. Every read first checks that the bytes are
// there and throws AssetFormatError naming the offset otherwise, so parsers built on it
// cannot read out of bounds whatever the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/formats/asset_files.hpp"

namespace zephyrion::formats {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Offset() const { return offset_; }
  size_t Remaining() const { return bytes_.size() - offset_; }
  bool AtEnd() const { return offset_ == bytes_.size(); }

  // `what` names the field in the error when the buffer ends too early.
  std::span<const uint8_t> Bytes(size_t count, const char* what) {
    if (count > Remaining()) {
      throw AssetFormatError(std::string(what) + " at offset " + std::to_string(offset_) +
                             " needs " + std::to_string(count) + " bytes but only " +
                             std::to_string(Remaining()) + " remain");
    }
    std::span<const uint8_t> part = bytes_.subspan(offset_, count);
    offset_ += count;
    return part;
  }

  uint8_t U8(const char* what) { return Bytes(1, what)[0]; }

  uint16_t U16Le(const char* what) {
    std::span<const uint8_t> b = Bytes(2, what);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
  }

  uint32_t U32Le(const char* what) {
    std::span<const uint8_t> b = Bytes(4, what);
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
  }

  uint32_t U32Be(const char* what) {
    std::span<const uint8_t> b = Bytes(4, what);
    return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | uint32_t{b[3]};
  }

  int32_t I32Le(const char* what) { return static_cast<int32_t>(U32Le(what)); }

 private:
  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
};

}  // namespace zephyrion::formats
