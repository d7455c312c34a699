// The levels of the built Data folder's sounds against each other, as the mix will put them:
// the tracks level with each other, the effects heard over the boss track where they
// should cut through (1-8 kHz), nothing at full scale, and the title's loop quiet and
// seamless.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "platform/formats/asset_files.hpp"
#include "platform/formats/enhanced_sounds.hpp"
#include "platform/formats/file_io.hpp"
#include "tests/audio/pcm.hpp"
#include "tests/support/data_dir.hpp"
#include "tools/assetgen/audio/music_track.hpp"

namespace zephyrion {
namespace {

constexpr uint32_t kSampleRate = 44100;

testing::DecodedMp3 Track(std::string_view file) {
  return testing::DecodeMp3(ReadFileBytes(testing::DataDir() / file));
}

// A track's level in the band where the effects should cut through, over the whole loop.
double TrackBandLevel(const testing::DecodedMp3& track) {
  return testing::Decibels(testing::BandRms(track.left, track.right, kSampleRate,
                                            testing::kPresenceLowHz, testing::kPresenceHighHz));
}

// The band levels of both lists' effects, by name.
std::map<std::string, double> EffectBandLevels() {
  std::map<std::string, double> levels;
  for (std::string_view file : {std::string_view("Sounds.dxw"), kEnhancedSoundsFile}) {
    for (const SoundRecord& sound : ParseSoundList(ReadFileBytes(testing::DataDir() / file)))
      levels[sound.name] = testing::PresenceLevel(
          testing::ToFloat(testing::MonoWavSamples(sound.wav, kSampleRate)), kSampleRate);
  }
  return levels;
}

TEST(MixLevels, TheGamesTracksAreLevelWithEachOther) {
  std::vector<double> loudness;
  for (const assetgen::MusicTrack& track : assetgen::kMusicTracks) {
    const testing::DecodedMp3 decoded = Track(track.mp3File);
    loudness.push_back(testing::IntegratedLoudness(decoded.left, decoded.right, kSampleRate));
  }
  const auto [quietest, loudest] = std::minmax_element(loudness.begin(), loudness.end());
  EXPECT_LE(*loudest - *quietest, 1.5) << "from " << *quietest << " to " << *loudest << " LUFS";
}

// During a boss fight the shot, at the fire rate, stands within 6 dB of the music in the
// band where it cuts through, and so does the game's own hit sound, the only one of a shot
// that the classic look has. What comes more rarely stands above the shot: the bursts of a
// kill, a boss's clank, the bomb and the fight's warning.
TEST(MixLevels, TheEffectsCutThroughTheBossTrack) {
  const double music = TrackBandLevel(Track("BGM2.mp3"));
  const std::map<std::string, double> effects = EffectBandLevels();
  const double shot = effects.at(std::string(kShotSound));
  EXPECT_GT(shot, music - 6.0) << "the shot at " << shot << " dB, the boss track at " << music;
  EXPECT_GT(effects.at("Hit"), music - 6.0) << "the game's hit sound";
  std::vector<std::string_view> above = {kBossHitSound, kBombSound, kWarningSound};
  above.insert(above.end(), std::begin(kBurstSounds), std::end(kBurstSounds));
  for (std::string_view name : above) {
    EXPECT_GT(effects.at(std::string(name)), shot)
        << name << " at " << effects.at(std::string(name)) << " dB, the shot at " << shot;
  }
}

bool AtFullScale(int16_t s) {
  return s >= 32767 || s <= -32767;
}

TEST(MixLevels, NoSampleOfAnySoundIsAtFullScale) {
  for (std::string_view file : {std::string_view("Sounds.dxw"), kEnhancedSoundsFile}) {
    for (const SoundRecord& sound : ParseSoundList(ReadFileBytes(testing::DataDir() / file))) {
      const auto samples = testing::MonoWavSamples(sound.wav, kSampleRate);
      EXPECT_EQ(std::count_if(samples.begin(), samples.end(), AtFullScale), 0) << sound.name;
    }
  }
  std::vector<assetgen::MusicTrack> tracks(std::begin(assetgen::kMusicTracks),
                                           std::end(assetgen::kMusicTracks));
  tracks.push_back(assetgen::kTitleLoop);
  for (const assetgen::MusicTrack& track : tracks) {
    const testing::DecodedMp3 decoded = Track(track.mp3File);
    for (const auto* channel : {&decoded.left, &decoded.right})
      EXPECT_EQ(std::count_if(channel->begin(), channel->end(), AtFullScale), 0) << track.mp3File;
  }
}

// The sound device plays the title's loop round and round: its end leads straight into its
// start, with no ramp, no step and no change of level there. It waits quietly, well under
// the stage tracks.
TEST(MixLevels, TheTitleLoopIsQuietAndSeamless) {
  const testing::DecodedMp3 title = Track(assetgen::kTitleLoop.mp3File);
  ASSERT_GT(title.left.size(), 20u * kSampleRate);
  const testing::DecodedMp3 stage = Track("BGM1.mp3");
  const double titleLoudness = testing::IntegratedLoudness(title.left, title.right, kSampleRate);
  EXPECT_LT(titleLoudness, testing::IntegratedLoudness(stage.left, stage.right, kSampleRate) - 4.0);
  EXPECT_GT(titleLoudness, -26.0) << "quiet, but no silence";

  for (const auto* channel : {&title.left, &title.right}) {
    SCOPED_TRACE(channel == &title.left ? "left" : "right");
    // The step from the last sample to the first is one of the music's ordinary steps.
    std::vector<float> steps(channel->size() - 1);
    for (size_t i = 1; i < channel->size(); ++i)
      steps[i - 1] = static_cast<float>((*channel)[i] - (*channel)[i - 1]) / 32768.0f;
    const double seamStep = std::abs(channel->front() - channel->back()) / 32768.0;
    EXPECT_LT(seamStep, 4.0 * testing::Rms(steps));
    // The last and the first 50 ms sound as loud as each other, and neither end fades: even
    // their outermost 64 samples stand near the loop's own level.
    const size_t fiftyMs = kSampleRate / 20;
    const auto samples = testing::ToFloat(*channel);
    const double end = testing::Rms(std::span(samples).last(fiftyMs));
    const double start = testing::Rms(std::span(samples).first(fiftyMs));
    EXPECT_NEAR(testing::Decibels(start / end), 0.0, 3.0);
    const double loop = testing::Rms(samples);
    EXPECT_GT(testing::Decibels(testing::Rms(std::span(samples).first(64)) / loop), -10.0);
    EXPECT_GT(testing::Decibels(testing::Rms(std::span(samples).last(64)) / loop), -10.0);
  }
}

}  // namespace
}  // namespace zephyrion
