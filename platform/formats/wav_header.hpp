// The header checks of the WAV sounds kept in sound lists. Sounds are not decoded here;
// what is checked is the RIFF structure and the fmt and data chunks.
#pragma once

#include <cstdint>
#include <span>

namespace zephyrion::formats {

struct WavInfo {
  uint16_t formatTag = 0;  // 1: integer PCM, 3: IEEE float
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint32_t byteRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint32_t dataBytes = 0;
  int32_t durationMs = 0;  // dataBytes * 1000 / byteRate, rounded down
};

// Checks "RIFF" with a size that matches the payload, "WAVE", every chunk's length and
// pad byte, exactly one fmt chunk before exactly one data chunk, linear PCM (8, 16, 24 or
// 32 bits) or IEEE float (32 or 64 bits) with consistent block align and byte rate, and a
// data size that is a whole number of blocks. Throws AssetFormatError naming the offset
// inside the sound.
WavInfo ValidateWav(std::span<const uint8_t> wav);

}  // namespace zephyrion::formats
