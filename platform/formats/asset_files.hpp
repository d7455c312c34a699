// The game's own asset containers: image lists (.dxg) and sound lists (.dxw).
// The byte layout is documented in docs/asset-formats.md. Readers check every count
// and length against the file and throw AssetFormatError on anything malformed; they
// never read out of bounds. Nothing here decodes pictures or sounds: the PNG and WAV
// payloads are kept as bytes, with only their headers checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace zephyrion {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

class AssetFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One item of an image list: a picture cut into patterns of patternWidth x patternHeight
// (0 means the whole picture's width or height).
struct ImageRecord {
  std::string name;
  int32_t patternWidth = 0;
  int32_t patternHeight = 0;
  bool transparent = false;
  Rgb transparentColor;
  std::vector<uint8_t> png;

  // Read from the PNG header.
  int32_t PictureWidth() const;
  int32_t PictureHeight() const;
  int32_t ItemWidth() const { return patternWidth > 0 ? patternWidth : PictureWidth(); }
  int32_t ItemHeight() const { return patternHeight > 0 ? patternHeight : PictureHeight(); }
  // Patterns are numbered row by row, left to right.
  int32_t PatternCount() const;
};

struct SoundRecord {
  std::string name;
  std::vector<uint8_t> wav;
  uint64_t wavOffset = 0;  // where the WAV starts in the list it was read from

  // Length of the sound in milliseconds, from the WAV header.
  int32_t DurationMs() const;
};

std::vector<ImageRecord> ParseImageList(std::span<const uint8_t> bytes);
std::vector<uint8_t> SerializeImageList(const std::vector<ImageRecord>& items);

std::vector<SoundRecord> ParseSoundList(std::span<const uint8_t> bytes);
std::vector<uint8_t> SerializeSoundList(const std::vector<SoundRecord>& items);

}  // namespace zephyrion
