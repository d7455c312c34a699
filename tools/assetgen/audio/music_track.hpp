// One music track from its note file to MP3 bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/formats/enhanced_sounds.hpp"
#include "tools/assetgen/audio/limiter.hpp"
#include "tools/assetgen/audio/loop_seam.hpp"
#include "tools/assetgen/audio/mp3_encoder.hpp"
#include "tools/assetgen/audio/stereo_buffer.hpp"

namespace zephyrion::assetgen {

// Seconds after the loop point in which the last notes and the reverb ring out before
// they are folded over the start.
inline constexpr int64_t kRingOutSeconds = 4;

// The level of a game track: peaks at -1.2 dBFS, which the MP3 encoder's overshoot takes to
// about -1 dBFS, with the loudest lowered by 3 dB.
inline constexpr LimiterSettings kMusicLevel{.ceiling = 0.871f, .maxReductionDb = 3.0f};
// The title loop's: well under the game's tracks, so that the title waits quietly.
inline constexpr LimiterSettings kTitleLevel{.ceiling = 0.4f, .maxReductionDb = 2.0f};

struct MusicTrack {
  std::string_view noteFile;  // in the music source folder
  std::string_view mp3File;   // in the Data folder
  LimiterSettings level = kMusicLevel;
  Seam seam = Seam::kQuietEnds;
  int webBitRateKbps = kWebBitRateKbps;  // in the web page's Data folder
};

// The game's tracks, which its media players restart each time they end.
inline constexpr MusicTrack kMusicTracks[] = {
    {"bgm1.notes", "BGM1.mp3"},  // the stages
    {"bgm2.notes", "BGM2.mp3"},  // the stage bosses
    {"bgm3.notes", "BGM3.mp3"},  // the final battle
};

// The enhanced look's title loop, which the sound device plays round and round. Quiet and
// sparse, it loses little at the page's lowest bit rate, which keeps the page's download
// within 6 MB.
inline constexpr MusicTrack kTitleLoop{"title.notes", kTitleLoopFile, kTitleLevel,
                                       Seam::kContinuous, kLeanWebBitRateKbps};

// Reads the track's note file from the music source folder, renders it through the General
// MIDI soundfont, closes the loop and limits it.
StereoBuffer RenderLoop(const std::filesystem::path& sourceDir, const MusicTrack& track);

// The rendered loop, encoded for the Data folder.
std::vector<uint8_t> RenderTrack(const std::filesystem::path& sourceDir, const MusicTrack& track);

}  // namespace zephyrion::assetgen
