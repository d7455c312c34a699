// The level of the music: a section's level as the synthesizer plays it, and the limiter
// that sets a finished loop's peaks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tests/audio/pcm.hpp"
#include "tools/assetgen/audio/fluid_render.hpp"
#include "tools/assetgen/audio/limiter.hpp"
#include "tools/assetgen/audio/note_file.hpp"

namespace zephyrion::assetgen {
namespace {

constexpr size_t kRate = kMusicSampleRate;

double RmsOf(const std::vector<float>& samples, size_t from, size_t to) {
  return testing::Rms(std::span(samples).subspan(from, to - from));
}

// The same chord loud, then at level 64: the synthesizer's expression takes about 12 dB off.
TEST(SectionLevel, SoftensEveryPartAsTheSynthesizerPlaysIt) {
  const Song song = ParseNoteFile(
      "tempo 120\npart strings program 49\npart organ program 19\n"
      "section loud\nstrings: [c4 e4 g4]/1 |\norgan: c3/1 |\nend\n"
      "section soft level 64\nstrings: [c4 e4 g4]/1 |\norgan: c3/1 |\nend\n"
      "song loud soft\n",
      "levels.notes");
  const StereoBuffer rendered = RenderSong(song, kGeneralMidiSoundfont, 0);
  const size_t bar = 2 * kRate;  // a 4/4 bar at 120 quarters a minute
  ASSERT_EQ(rendered.Frames(), 2 * bar);
  // The second half of each bar, once the strings have swelled and the reverb has settled.
  const double loud = RmsOf(rendered.left, bar / 2, bar);
  const double soft = RmsOf(rendered.left, bar + bar / 2, 2 * bar);
  EXPECT_NEAR(testing::Decibels(soft / loud), -12.0, 2.0);
}

// A quiet sine with one loud burst, as a loop of two seconds.
StereoBuffer BurstLoop(size_t burstStart) {
  StereoBuffer loop(2 * kRate);
  for (size_t i = 0; i < loop.Frames(); ++i) {
    const bool burst = i >= burstStart && i < burstStart + kRate / 10;
    const auto phase = static_cast<float>(2.0 * std::numbers::pi * 220.0 * i / kRate);
    loop.left[i] = (burst ? 1.0f : 0.25f) * std::sin(phase);
    loop.right[i] = 0.5f * loop.left[i];
  }
  return loop;
}

// The gain the limiter applied to each frame of the left channel (where the input is not
// near zero; elsewhere 0).
std::vector<double> GainOf(const StereoBuffer& before, const StereoBuffer& after) {
  std::vector<double> gain(before.Frames());
  for (size_t i = 0; i < gain.size(); ++i) {
    if (std::abs(before.left[i]) > 0.05f) gain[i] = after.left[i] / before.left[i];
  }
  return gain;
}

constexpr LimiterSettings kSettings{.ceiling = 0.8f, .maxReductionDb = 3.0f};

TEST(Limiter, RaisesTheLoopAndHoldsEveryPeakUnderTheCeiling) {
  const StereoBuffer before = BurstLoop(kRate / 2);
  StereoBuffer after = before;
  LimitLoop(after, kSettings);
  float peak = 0.0f;
  for (size_t i = 0; i < after.Frames(); ++i)
    peak = std::max({peak, std::abs(after.left[i]), std::abs(after.right[i])});
  EXPECT_LE(peak, kSettings.ceiling * 1.0001f);
  EXPECT_GT(peak, kSettings.ceiling * 0.99f) << "the burst reaches the ceiling";

  // Away from the burst the sine is only raised: by the drive that puts the burst 3 dB over
  // the ceiling.
  const std::vector<double> gain = GainOf(before, after);
  const double drive = kSettings.ceiling * std::pow(10.0, 3.0 / 20.0);
  for (size_t i : {kRate / 4 + 50, kRate + kRate / 2 + 50})  // crests of the sine
    EXPECT_NEAR(gain[i], drive, 1e-3) << i;
  // Within the burst it takes the 3 dB off, and it glides there over the look-ahead instead
  // of stepping.
  EXPECT_NEAR(testing::Decibels(gain[kRate / 2 + kRate / 20 + 50] / drive), -3.0, 0.1);
  double steepest = 0.0;
  for (size_t i = 1; i < gain.size(); ++i) {
    if (gain[i] != 0.0 && gain[i - 1] != 0.0)
      steepest = std::max(steepest, std::abs(gain[i] - gain[i - 1]));
  }
  EXPECT_LT(steepest, drive * 0.5 / (kSettings.lookaheadSeconds * kRate));
}

// A burst at the loop's very end: the limiter sees round the circle, so the start still
// recovers from it, as the music will when it restarts.
TEST(Limiter, TakesTheLoopAsACircle) {
  const StereoBuffer before = BurstLoop(2 * kRate - kRate / 10);
  StereoBuffer after = before;
  LimitLoop(after, kSettings);
  const std::vector<double> gain = GainOf(before, after);
  const double drive = kSettings.ceiling * std::pow(10.0, 3.0 / 20.0);
  const auto firstGain = std::find_if(gain.begin(), gain.end(), [](double g) { return g != 0.0; });
  ASSERT_NE(firstGain, gain.end());
  EXPECT_LT(*firstGain, 0.9 * drive) << "the start is still held down by the end's burst";
  const auto lastGain = std::find_if(gain.rbegin(), gain.rend(), [](double g) { return g != 0.0; });
  EXPECT_NEAR(*firstGain, *lastGain, 0.02 * drive);
}

}  // namespace
}  // namespace zephyrion::assetgen
