// Small, real asset payloads and containers made in memory for the format tests, and the
// building blocks to make deliberately broken ones.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/asset_files.hpp"

namespace zephyrion::testing {

using Bytes = std::vector<uint8_t>;

Bytes Concat(std::initializer_list<Bytes> parts);

// PNG pieces: the signature, a chunk with its length and CRC, and IHDR contents.
Bytes PngSignature();
Bytes PngChunk(std::string_view type, const Bytes& data);
Bytes IhdrData(uint32_t width, uint32_t height, uint8_t bitDepth = 8, uint8_t colourType = 2);

// A decodable 8-bit RGB PNG filled with one colour (zlib stored blocks, no compression).
Bytes MakePng(uint32_t width, uint32_t height, Rgb colour = {255, 0, 255});

// WAV pieces: a chunk with its pad byte, a "RIFF"/"WAVE" file around chunks, and fmt
// contents whose block align and byte rate follow from the other fields.
Bytes RiffChunk(std::string_view id, const Bytes& data);
Bytes RiffWave(std::initializer_list<Bytes> chunks);
Bytes FmtData(uint16_t formatTag, uint16_t channels, uint32_t sampleRate, uint16_t bits);

// A PCM WAV of silence: `frames` sample frames of `channels` x `bits`.
Bytes MakeWav(uint32_t sampleRate, uint16_t channels, uint16_t bits, uint32_t frames);

ImageRecord MakeImage(std::string name, uint32_t width, uint32_t height, int32_t patternWidth = 0,
                      int32_t patternHeight = 0);
SoundRecord MakeSound(std::string name, uint32_t frames = 441);

// A three-item image list and a two-item sound list, small enough to mutate byte by byte.
std::vector<ImageRecord> SampleImages();
std::vector<SoundRecord> SampleSounds();

// Little-endian field access for editing serialized containers.
uint32_t GetU32(const Bytes& bytes, size_t offset);
void PutU32(Bytes& bytes, size_t offset, uint32_t value);
Bytes U32Le(uint32_t value);

}  // namespace zephyrion::testing
