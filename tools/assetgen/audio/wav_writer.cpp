/*
 * Builds a WAV file in memory by appending the 44 header bytes field by field and then the
 * samples. Numbers go out low byte first through shifts, so the result does not depend on the
 * host's byte order. EffectRecord puts such a file into a named record at the effect rate.
 */
#include "tools/assetgen/audio/wav_writer.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "tools/assetgen/audio/dsp.hpp"

namespace zephyrion::assetgen {
namespace {

void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
  out.insert(out.end(), tag.begin(), tag.end());
}

void PutLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeMonoWav(std::span<const float> samples, int32_t sampleRate) {
  constexpr uint32_t kBytesPerSample = 2;
  const auto dataBytes = static_cast<uint32_t>(samples.size() * kBytesPerSample);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 100 samples
  // give 36 + 200 = 236.
  PutLittleEndian(out, 36 + dataBytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLittleEndian(out, 16, 4);  // size of the PCM format block
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, 1, 2);   // mono
  PutLittleEndian(out, static_cast<uint32_t>(sampleRate), 4);
  PutLittleEndian(out, static_cast<uint32_t>(sampleRate) * kBytesPerSample, 4);
  PutLittleEndian(out, kBytesPerSample, 2);
  PutLittleEndian(out, 16, 2);
  PutTag(out, "data");
  PutLittleEndian(out, dataBytes, 4);
  for (float sample : samples) {
    // Clamping must come before the cast, since converting an out-of-range float to int16_t is
    // undefined: 1.5 scales to about 49151 and is held at 32767.
    const float scaled = std::clamp(std::round(sample * 32767.0f), -32768.0f, 32767.0f);
    PutLittleEndian(out, static_cast<uint16_t>(static_cast<int16_t>(scaled)), 2);
  }
  return out;
}

SoundRecord EffectRecord(std::string_view name, std::span<const float> samples) {
  return SoundRecord{std::string(name), EncodeMonoWav(samples, kEffectSampleRate)};
}

}  // namespace zephyrion::assetgen
