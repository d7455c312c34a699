// The music tracks of the built Data folder, decoded as a gapless player decodes them: their
// length, their levels, their shape and the seam where a track ends and starts again.

#include "tools/assetgen/audio/music_track.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/formats/asset_files.hpp"
#include "platform/formats/file_io.hpp"
#include "platform/mp3_decoder.hpp"
#include "tests/audio/pcm.hpp"
#include "tests/support/data_dir.hpp"
#include "tools/assetgen/audio/audio.hpp"
#include "tools/assetgen/audio/note_file.hpp"

namespace zephyrion::assetgen {
namespace {

const std::filesystem::path kSource = ZEPHYRION_MUSIC_SOURCE;
constexpr int32_t kSampleRate = 44100;

// Samples at the very ends of a track, where it meets itself when it loops.
constexpr size_t kSeamSamples = 32;
constexpr double kSeamLevel = 0.03;

}  // namespace

// Names the track in test messages; gtest looks for PrintTo beside the type.
void PrintTo(const MusicTrack& track, std::ostream* os) {
  *os << track.mp3File;
}

namespace {

class MusicTrackTest : public ::testing::TestWithParam<MusicTrack> {};

TEST_P(MusicTrackTest, LoopsForTheSongsLengthWithShapeHeadroomAndAQuietSeam) {
  const Song song = LoadNoteFile(kSource / GetParam().noteFile);
  const std::vector<uint8_t> mp3 = ReadFileBytes(testing::DataDir() / GetParam().mp3File);
  const testing::DecodedMp3 decoded = testing::DecodeMp3(mp3);
  ASSERT_EQ(decoded.sampleRate, kSampleRate);

  // The LAME tag lets a gapless decoder give back exactly the frames of the loop.
  const auto loopFrames = static_cast<size_t>(song.FrameAt(song.lengthTicks, kSampleRate));
  EXPECT_EQ(decoded.left.size(), loopFrames);
  EXPECT_GE(decoded.left.size(), 96u * kSampleRate);
  EXPECT_EQ(Mp3Decoder(testing::DataDir() / GetParam().mp3File).LengthMs(),
            static_cast<int32_t>(decoded.left.size() * 1000 / kSampleRate))
      << "the game times the track by the length the player hears";

  for (const auto* channel : {&decoded.left, &decoded.right}) {
    SCOPED_TRACE(channel == &decoded.left ? "left" : "right");
    // Peaks near -1 dBFS after the limiter, and not one sample at full scale.
    EXPECT_GT(testing::Decibels(testing::Peak(*channel)), -2.0);
    EXPECT_LT(testing::Decibels(testing::Peak(*channel)), -0.3);
    EXPECT_EQ(std::count_if(channel->begin(), channel->end(),
                            [](int16_t s) { return s >= 32767 || s <= -32767; }),
              0);
    EXPECT_LT(std::abs(testing::Mean(*channel)), 0.001);
    // Near silence on both sides of the seam (below -30 dBFS, what is left is the encoder's
    // noise): restarting, with or without a gap, cannot click.
    EXPECT_LT(testing::Peak(std::span(*channel).first(kSeamSamples)), kSeamLevel);
    EXPECT_LT(testing::Peak(std::span(*channel).last(kSeamSamples)), kSeamLevel);
    EXPECT_LT(std::abs(channel->back() - channel->front()) / 32768.0, kSeamLevel);
  }

  // The shape: a quiet intro and breakdown, a build and a full return. Over 8-second
  // windows the loudness spans at least 8 dB.
  const std::vector<double> loudness =
      testing::WindowLoudness(decoded.left, decoded.right, kSampleRate, 8.0, 1.0);
  ASSERT_FALSE(loudness.empty());
  const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
  EXPECT_GE(*loudest - *quietest, 8.0)
      << "quietest " << *quietest << " LUFS at " << quietest - loudness.begin() << " s, loudest "
      << *loudest << " LUFS at " << loudest - loudness.begin() << " s";
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicTrackTest, ::testing::ValuesIn(kMusicTracks),
                         [](const auto& test) {
                           return std::string(test.param.mp3File.substr(0, 4));
                         });

// The build's Data folder holds the tracks as MakeMusic renders them, side by side; one
// rendered again on its own gives the same bytes, so neither the run nor the company changes
// the output.
TEST(MusicTracks, ComeOutTheSameRenderedAloneAsBesideTheOthers) {
  const MusicTrack& again = kMusicTracks[1];
  EXPECT_EQ(ReadFileBytes(testing::DataDir() / again.mp3File), RenderTrack(kSource, again));
}

}  // namespace
}  // namespace zephyrion::assetgen
