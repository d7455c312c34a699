/*
 * Builds PNG and WAV files in memory from nested pieces, each returned as a new byte vector.
 * Picture rows are wrapped by ZlibStored, then by PngChunk, and joined behind the signature;
 * samples go through RiffChunk into RiffWave. Lengths and checksums are computed from the contents
 * passed in, so a broken file comes from odd arguments or from changing bytes afterwards. PNG
 * numbers are written big-endian and RIFF numbers little-endian, and mixing up the two writers
 * gives unreadable files.
 */
#include "tests/formats/sample_assets.hpp"

#include <algorithm>

namespace zephyrion::testing {
namespace {

// Bitwise CRC-32, kept independent of the table-driven one under test.
uint32_t Crc32(const Bytes& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t byte : bytes) {
    crc ^= byte;
    // Works on the lowest bit first. 0u - (crc & 1) is all ones when that bit is set and zero
    // otherwise, so the polynomial is applied without a branch.
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void PutBe32(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(value >> shift));
}

// Writes the low bytes of the value and silently drops the rest: 44100 (0xAC44) in 2 bytes becomes
// 44 AC.
void PutLe(Bytes& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

Bytes Text(std::string_view text) {
  return {text.begin(), text.end()};
}

// A zlib stream of stored (uncompressed) deflate blocks.
Bytes ZlibStored(const Bytes& raw) {
  Bytes out = {0x78, 0x01};
  size_t pos = 0;
  // Runs at least once, so empty input still gets the one final block that a deflate stream needs.
  do {
    // The length field of a stored block has 16 bits. Exactly 65535 bytes fit in one block, which
    // is then also the last.
    const size_t length = std::min<size_t>(raw.size() - pos, 0xFFFF);
    const bool last = pos + length == raw.size();
    out.push_back(last ? 1 : 0);
    PutLe(out, static_cast<uint32_t>(length), 2);
    // The format repeats the length as its one's complement, so a reader can detect a damaged
    // block header.
    PutLe(out, static_cast<uint32_t>(~length & 0xFFFF), 2);
    out.insert(out.end(), raw.begin() + pos, raw.begin() + pos + length);
    pos += length;
  } while (pos < raw.size());
  // Adler-32 of the uncompressed bytes. The sum a starts at 1, and reducing both sums at each step
  // keeps them below 65536, so they fit in one 32-bit word.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBe32(out, b << 16 | a);
  return out;
}

}  // namespace

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts)
    out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes PngSignature() {
  return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

// The length counts the data alone, but the CRC covers type and data. The type is not checked,
// which lets tests make chunks such as ID4T.
Bytes PngChunk(std::string_view type, const Bytes& data) {
  const Bytes body = Concat({Text(type), data});
  Bytes chunk;
  PutBe32(chunk, static_cast<uint32_t>(data.size()));
  chunk.insert(chunk.end(), body.begin(), body.end());
  PutBe32(chunk, Crc32(body));
  return chunk;
}

Bytes IhdrData(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colourType) {
  Bytes data;
  PutBe32(data, width);
  PutBe32(data, height);
  data.insert(data.end(), {bitDepth, colourType, 0, 0, 0});  // deflate, no interlace
  return data;
}

// Each row is a filter byte and three bytes per pixel, matching the default bit depth 8 and colour
// type 2 of IhdrData. A 2x2 picture has 2 * 7 = 14 raw bytes.
Bytes MakePng(uint32_t width, uint32_t height, Rgb colour) {
  Bytes raw;
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(0);  // filter: none
    for (uint32_t x = 0; x < width; ++x)
      raw.insert(raw.end(), {colour.r, colour.g, colour.b});
  }
  return Concat({PngSignature(), PngChunk("IHDR", IhdrData(width, height)),
                 PngChunk("IDAT", ZlibStored(raw)), PngChunk("IEND", {})});
}

Bytes RiffChunk(std::string_view id, const Bytes& data) {
  Bytes chunk = Text(id);
  PutLe(chunk, static_cast<uint32_t>(data.size()), 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  // Chunks start at even offsets; the size field written above does not count the pad byte.
  if (data.size() % 2 == 1) chunk.push_back(0);
  return chunk;
}

Bytes RiffWave(std::initializer_list<Bytes> chunks) {
  const Bytes body = Concat(chunks);
  Bytes wav = Text("RIFF");
  // Counts the WAVE id and all chunks with their pad bytes, but not the RIFF id and this field.
  PutLe(wav, static_cast<uint32_t>(4 + body.size()), 4);
  return Concat({wav, Text("WAVE"), body});
}

Bytes FmtData(uint16_t formatTag, uint16_t channels, uint32_t sampleRate, uint16_t bits) {
  // Integer division: 12 bits in one channel give 1, and 4 bits give 0.
  const uint32_t blockAlign = channels * bits / 8;
  Bytes data;
  PutLe(data, formatTag, 2);
  PutLe(data, channels, 2);
  PutLe(data, sampleRate, 4);
  PutLe(data, sampleRate * blockAlign, 4);
  PutLe(data, blockAlign, 2);
  PutLe(data, bits, 2);
  return data;
}

Bytes MakeWav(uint32_t sampleRate, uint16_t channels, uint16_t bits, uint32_t frames) {
  // Widened before multiplying, so a large frame count does not wrap at 32 bits.
  const size_t dataBytes = size_t{frames} * channels * bits / 8;
  // 8-bit PCM is unsigned, so its silence is 128.
  const Bytes silence(dataBytes, bits == 8 ? 128 : 0);
  return RiffWave(
      {RiffChunk("fmt ", FmtData(1, channels, sampleRate, bits)), RiffChunk("data", silence)});
}

ImageRecord MakeImage(std::string name, uint32_t width, uint32_t height, int32_t patternWidth,
                      int32_t patternHeight) {
  ImageRecord item;
  item.name = std::move(name);
  item.patternWidth = patternWidth;
  item.patternHeight = patternHeight;
  item.png = MakePng(width, height);
  return item;
}

SoundRecord MakeSound(std::string name, uint32_t frames) {
  return {std::move(name), MakeWav(44100, 1, 16, frames)};
}

std::vector<ImageRecord> SampleImages() {
  ImageRecord ship = MakeImage("Ship", 4, 2, 2, 2);
  ship.transparent = true;
  // The colour MakePng fills with by default, so every pixel of this picture has the transparent
  // colour.
  ship.transparentColor = {255, 0, 255};
  return {ship, MakeImage("Shot", 1, 1), MakeImage("Bom", 3, 2, 1, 0)};
}

std::vector<SoundRecord> SampleSounds() {
  return {MakeSound("Hit", 4), MakeSound("BossBom", 3)};
}

// Each byte is widened to unsigned before the shift, since a top byte of 0x80 or more would not
// fit a signed int. at() throws if a byte lies past the end.
uint32_t GetU32(const Bytes& bytes, size_t offset) {
  return uint32_t{bytes.at(offset)} | uint32_t{bytes.at(offset + 1)} << 8 |
         uint32_t{bytes.at(offset + 2)} << 16 | uint32_t{bytes.at(offset + 3)} << 24;
}

// Overwrites four bytes in place and never grows the vector.
void PutU32(Bytes& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * i));
}

Bytes U32Le(uint32_t value) {
  Bytes out;
  PutLe(out, value, 4);
  return out;
}

}  // namespace zephyrion::testing
