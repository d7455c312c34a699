// RIFF/WAVE files of 16-bit PCM, as the sound list stores them.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/formats/asset_files.hpp"

namespace zephyrion::assetgen {

// A mono 16-bit PCM WAV file of the samples, which are rounded and clamped to the
// 16-bit range (1.0 is full scale).
std::vector<uint8_t> EncodeMonoWav(std::span<const float> samples, int32_t sampleRate);

// A sound list item of a synthesized effect (kEffectSampleRate).
SoundRecord EffectRecord(std::string_view name, std::span<const float> samples);

}  // namespace zephyrion::assetgen
