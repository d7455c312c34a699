// The measurement of the real mix (zephyrion-measure-mix) on a mix whose parts are known:
// the game's mixer plays a track, ducks it and starts a sound twice; taking the capture
// apart finds the track, its gain and the two starts of the sound at their levels.
#include "tests/audio/mix_capture.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "platform/audio_mixer.hpp"
#include "platform/formats/file_io.hpp"
#include "platform/mp3_decoder.hpp"
#include "tests/audio/pcm.hpp"
#include "tools/assetgen/audio/mp3_encoder.hpp"
#include "tools/assetgen/audio/wav_writer.hpp"

namespace zephyrion::testing {
namespace {

constexpr size_t kRate = AudioMixer::kRate;

// Four seconds of something like music: a slow chord that changes every half second over
// seeded noise, different in the two channels.
assetgen::StereoBuffer Music() {
  assetgen::StereoBuffer music(4 * kRate);
  uint32_t noise = 12345;
  for (size_t i = 0; i < music.Frames(); ++i) {
    noise = noise * 1664525u + 1013904223u;
    const double t = static_cast<double>(i) / kRate;
    const double root = 110.0 * std::pow(2.0, static_cast<double>(i / (kRate / 2) % 5) / 12.0);
    const double chord = std::sin(2 * std::numbers::pi * root * t) +
                         0.5 * std::sin(2 * std::numbers::pi * 1.5 * root * t);
    const double hiss = static_cast<double>(noise >> 8) / 16777216.0 - 0.5;
    music.left[i] = static_cast<float>(0.2 * chord + 0.05 * hiss);
    music.right[i] = static_cast<float>(0.2 * chord - 0.05 * hiss);
  }
  return music;
}

// A shot: a bright tone falling in pitch, dying away in 90 ms.
std::vector<float> Shot() {
  std::vector<float> shot(kRate * 9 / 100);
  double phase = 0.0;
  for (size_t i = 0; i < shot.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    phase += 2 * std::numbers::pi * (800.0 + 1200.0 * std::exp(-t / 0.02)) / kRate;
    shot[i] = static_cast<float>(0.3 * std::sin(phase) * std::exp(-t / 0.025));
  }
  return shot;
}

TEST(MixCapture, FindsTheTrackItsGainAndTheSoundsInAMix) {
  const std::filesystem::path track =
      std::filesystem::temp_directory_path() /
      ("zephyrion-mix-capture-" + std::to_string(::getpid()) + ".mp3");
  WriteFileBytes(track, assetgen::EncodeMp3(Music()));
  const std::vector<float> shot = Shot();

  Mp3Decoder decoder(track);
  AudioMixer mixer;
  mixer.Prepare(0, "Shot", assetgen::EncodeMonoWav(shot, kRate));
  mixer.SetMusic(&decoder);
  std::vector<int16_t> mixed(2 * kRate * 5);
  const auto mix = [&](size_t from, size_t frames) {
    mixer.Mix(std::span(mixed).subspan(2 * from, 2 * frames));
  };
  mix(0, kRate);
  mixer.Play(0);
  mix(kRate, kRate);
  mixer.DuckMusic(6.0f, 1000);
  mixer.SetGains({.music = 100, .effects = 50});
  mixer.Play(0);
  mix(2 * kRate, mixed.size() / 2 - 2 * kRate);
  const std::vector<Stereo> tracks = {DecodeTrack(track)};
  std::filesystem::remove(track);

  Stereo capture;
  for (size_t i = 0; i < mixed.size(); i += 2) {
    capture.left.push_back(static_cast<float>(mixed[i]) / 32768.0f);
    capture.right.push_back(static_cast<float>(mixed[i + 1]) / 32768.0f);
  }
  const TakenApart apart = TakeApart(capture, tracks);
  // The track plays from the start to the end of its four seconds, then nothing.
  EXPECT_EQ(std::count(apart.track.begin(), apart.track.begin() + 4 * kRate, 0), 4 * kRate);
  EXPECT_EQ(std::count(apart.track.begin() + 4 * kRate + 1024, apart.track.end(), 0), 0);
  EXPECT_NEAR(apart.gain[kRate / 2], 1.0, 0.01);
  EXPECT_NEAR(Decibels(apart.gain[kRate * 5 / 2]), -6.0, 0.1) << "ducked";
  EXPECT_NEAR(apart.gain[kRate * 7 / 2 - 2048], 1.0, 0.01) << "back";
  EXPECT_LT(Rms(apart.error), 1e-3) << "the music is taken out";

  const std::vector<Onset> onsets = FindSound(apart.effects, shot);
  ASSERT_EQ(onsets.size(), 2u);
  EXPECT_EQ(onsets[0].frame, kRate);
  EXPECT_NEAR(onsets[0].gain, 1.0, 0.02);
  EXPECT_EQ(onsets[1].frame, 2 * kRate);
  EXPECT_NEAR(onsets[1].gain, 0.5, 0.02) << "at the effects' gain";
}

}  // namespace
}  // namespace zephyrion::testing
