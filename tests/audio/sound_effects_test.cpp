// The sound effects of Sounds.dxw, measured as the game will play them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/audio/pcm.hpp"
#include "tools/assetgen/audio/audio.hpp"

namespace zephyrion {
namespace {

constexpr uint32_t kSampleRate = 44100;

std::vector<int16_t> SamplesOf(std::string_view name) {
  for (const SoundRecord& sound : assetgen::MakeSounds()) {
    if (sound.name == name) return testing::MonoWavSamples(sound.wav, kSampleRate);
  }
  ADD_FAILURE() << "no sound " << name;
  return {};
}

TEST(SoundEffects, ListHoldsTheHitFirstThenTheExplosionsByName) {
  const auto sounds = assetgen::MakeSounds();
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(sounds[0].name, "Hit");
  EXPECT_EQ(sounds[1].name, "Playerbom");
  EXPECT_EQ(sounds[2].name, "BossBom");
}

TEST(SoundEffects, AreTheSameEveryTime) {
  const auto first = assetgen::MakeSounds();
  const auto second = assetgen::MakeSounds();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_EQ(first[i].wav, second[i].wav) << first[i].name;
}

struct EffectCase {
  const char* name;
  double maxSeconds;
};

class SoundEffect : public ::testing::TestWithParam<EffectCase> {};

// Short and punchy, with headroom, no DC offset, and silence at both ends so that neither
// the start nor a restart clicks.
TEST_P(SoundEffect, IsShortCleanAndBelowFullScale) {
  const auto samples = SamplesOf(GetParam().name);
  ASSERT_FALSE(samples.empty());
  EXPECT_LE(static_cast<double>(samples.size()) / kSampleRate, GetParam().maxSeconds);
  EXPECT_LT(testing::Peak(samples), 0.9);
  EXPECT_GT(testing::Peak(samples), 0.3);
  EXPECT_LT(std::abs(testing::Mean(samples)), 0.001);
  EXPECT_LT(std::abs(samples.front()) / 32768.0, 0.01);
  const size_t lastTenMs = kSampleRate / 100;
  EXPECT_LT(testing::Peak(std::span(samples).last(lastTenMs)), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Effects, SoundEffect,
                         ::testing::Values(EffectCase{"Hit", 0.15}, EffectCase{"Playerbom", 1.5},
                                           EffectCase{"BossBom", 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// The final battle's blocker plays "BossBom" in every 16 ms tick while the shield is up.
// The sound layer keeps at most `copies` of it playing; when all are busy a new start either
// takes the place of the oldest copy or is dropped.
enum class WhenFull { kReplaceOldest, kDrop };

std::vector<float> RestartedEveryTick(const std::vector<int16_t>& sound, size_t copies,
                                      WhenFull whenFull) {
  constexpr size_t kTick = kSampleRate * 16 / 1000;
  std::vector<float> mix(2 * kSampleRate);
  std::vector<size_t> starts;
  for (size_t tick = 0; tick < mix.size(); tick += kTick) {
    std::erase_if(starts, [&](size_t start) { return tick - start >= sound.size(); });
    if (starts.size() < copies) {
      starts.push_back(tick);
    } else if (whenFull == WhenFull::kReplaceOldest) {
      starts.erase(starts.begin());
      starts.push_back(tick);
    }
    for (size_t i = tick; i < std::min(mix.size(), tick + kTick); ++i) {
      for (size_t start : starts) {
        if (i - start < sound.size()) mix[i] += sound[i - start] / 32768.0f;
      }
    }
  }
  return mix;
}

// Energy of the sample-to-sample steps: restart clicks show up here.
double StepRms(std::span<const float> mix) {
  std::vector<float> steps(mix.size() - 1);
  for (size_t i = 1; i < mix.size(); ++i)
    steps[i - 1] = mix[i] - mix[i - 1];
  return testing::Rms(steps);
}

// The largest value of a measure over the 100 ms windows of one explosion.
double Loudest(const std::vector<int16_t>& sound, double (*measure)(std::span<const float>)) {
  const size_t window = kSampleRate / 10;
  std::vector<float> samples(sound.begin(), sound.end());
  for (float& s : samples)
    s /= 32768.0f;
  double loudest = 0.0;
  for (size_t start = 0; start + window <= samples.size(); start += window / 10) {
    loudest = std::max(loudest, measure(std::span(samples).subspan(start, window)));
  }
  return loudest;
}

// Restarted every tick, the sound must not grow louder or harsher than one explosion at its
// height, whether the sound layer replaces its oldest copy or drops new starts.
TEST(SoundEffects, BossBomRestartedEveryTickStaysBelowOneExplosion) {
  const auto sound = SamplesOf("BossBom");
  const double explosionRms = Loudest(sound, testing::Rms);
  const double explosionSteps = Loudest(sound, StepRms);
  struct Layer {
    size_t copies;
    WhenFull whenFull;
  };
  for (const Layer layer : {Layer{1, WhenFull::kReplaceOldest}, Layer{2, WhenFull::kReplaceOldest},
                            Layer{3, WhenFull::kReplaceOldest}, Layer{4, WhenFull::kReplaceOldest},
                            Layer{1, WhenFull::kDrop}, Layer{4, WhenFull::kDrop},
                            Layer{8, WhenFull::kDrop}, Layer{16, WhenFull::kDrop}}) {
    SCOPED_TRACE(std::to_string(layer.copies) +
                 (layer.whenFull == WhenFull::kDrop ? " copies, drop" : " copies, replace"));
    const auto mix = RestartedEveryTick(sound, layer.copies, layer.whenFull);
    const auto steady =
        std::span<const float>(mix).subspan(kSampleRate / 2);  // once the copies have piled up
    EXPECT_LT(testing::Rms(steady), 0.7 * explosionRms);
    EXPECT_LT(StepRms(steady), 0.5 * explosionSteps);
  }
}

}  // namespace
}  // namespace zephyrion
