// One music track from its note file to MP3 bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/assetgen/audio/limiter.hpp"
#include "tools/assetgen/audio/stereo_buffer.hpp"

namespace zephyrion::assetgen {

struct MusicTrack {
  std::string_view noteFile;  // in the music source folder
  std::string_view mp3File;   // in the Data folder
};

inline constexpr MusicTrack kMusicTracks[] = {
    {"bgm1.notes", "BGM1.mp3"},  // the stages
    {"bgm2.notes", "BGM2.mp3"},  // the stage bosses
    {"bgm3.notes", "BGM3.mp3"},  // the final battle
};

// Seconds after the loop point in which the last notes and the reverb ring out before
// they are folded over the start.
inline constexpr int64_t kRingOutSeconds = 4;

// The level of a finished track: peaks at -1.2 dBFS, which the MP3 encoder's overshoot
// takes to about -1 dBFS, with the loudest lowered by 3 dB.
inline constexpr LimiterSettings kMusicLevel{.ceiling = 0.871f, .maxReductionDb = 3.0f};

// Reads the note file, renders it through the General MIDI soundfont, closes the loop and
// limits it.
StereoBuffer RenderLoop(const std::filesystem::path& noteFile);

// The rendered loop, encoded for the Data folder.
std::vector<uint8_t> RenderTrack(const std::filesystem::path& noteFile);

}  // namespace zephyrion::assetgen
