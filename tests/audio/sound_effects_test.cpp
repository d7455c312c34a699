// The sound effects of Sounds.dxw and EnhancedSounds.dxw, measured as the game will play them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/formats/asset_names.hpp"
#include "platform/formats/enhanced_sounds.hpp"
#include "tests/audio/pcm.hpp"
#include "tools/assetgen/audio/audio.hpp"

namespace zephyrion {
namespace {

constexpr uint32_t kSampleRate = 44100;

enum class List { kGame, kEnhanced };

std::vector<SoundRecord> Make(List list) {
  return list == List::kGame ? assetgen::MakeSounds() : assetgen::MakeEnhancedSounds();
}

std::vector<int16_t> SamplesOf(std::string_view name, List list = List::kGame) {
  for (const SoundRecord& sound : Make(list)) {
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

// The enhanced look finds its sounds by the names it shares with the generator, one each.
TEST(SoundEffects, EnhancedListHoldsEachNamedSoundOnce) {
  const auto sounds = assetgen::MakeEnhancedSounds();
  ASSERT_EQ(sounds.size(), std::size(kEnhancedSoundNames));
  std::set<std::string> keys;
  for (size_t i = 0; i < sounds.size(); ++i) {
    EXPECT_EQ(sounds[i].name, kEnhancedSoundNames[i]);
    EXPECT_TRUE(keys.insert(AssetNameKey(sounds[i].name)).second) << sounds[i].name;
  }
  for (const SoundRecord& sound : assetgen::MakeSounds())
    EXPECT_FALSE(keys.contains(AssetNameKey(sound.name))) << sound.name << " is in both lists";
}

TEST(SoundEffects, AreTheSameEveryTime) {
  for (const List list : {List::kGame, List::kEnhanced}) {
    const auto first = Make(list);
    const auto second = Make(list);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
      EXPECT_EQ(first[i].wav, second[i].wav) << first[i].name;
  }
}

struct EffectCase {
  List list;
  const char* name;
  double minSeconds, maxSeconds;
  double minPeak, maxPeak;  // of full scale
};

// Names the effect in test messages; gtest looks for PrintTo beside the type.
void PrintTo(const EffectCase& effect, std::ostream* os) {
  *os << effect.name;
}

class SoundEffect : public ::testing::TestWithParam<EffectCase> {};

// As long as it was meant to be, at its level with headroom (nothing clips), no DC offset,
// and silence at both ends so that neither the start nor a restart clicks.
TEST_P(SoundEffect, HasItsLengthAndLevelAndIsClean) {
  const EffectCase& effect = GetParam();
  const auto samples = SamplesOf(effect.name, effect.list);
  ASSERT_FALSE(samples.empty());
  const double seconds = static_cast<double>(samples.size()) / kSampleRate;
  EXPECT_GE(seconds, effect.minSeconds);
  EXPECT_LE(seconds, effect.maxSeconds);
  EXPECT_LE(testing::Peak(samples), effect.maxPeak);
  EXPECT_GE(testing::Peak(samples), effect.minPeak);
  EXPECT_LT(std::abs(testing::Mean(samples)), 0.001);
  EXPECT_LT(std::abs(samples.front()) / 32768.0, 0.01);
  const size_t lastTenMs = kSampleRate / 100;
  EXPECT_LT(testing::Peak(std::span(samples).last(lastTenMs)), 0.01);
}

// A held fire button shoots every 13 ticks (208 ms at 16 ms a tick): a shot sound ends
// before the next begins.
constexpr double kShotSeconds = 0.1;

INSTANTIATE_TEST_SUITE_P(
    Effects, SoundEffect,
    ::testing::Values(EffectCase{List::kGame, "Hit", 0.05, 0.15, 0.3, 0.9},
                      EffectCase{List::kGame, "Playerbom", 0.8, 1.5, 0.3, 0.9},
                      EffectCase{List::kGame, "BossBom", 1.5, 2.5, 0.3, 0.9},
                      EffectCase{List::kEnhanced, "Shot", 0.04, kShotSeconds, 0.2, 0.5},
                      EffectCase{List::kEnhanced, "Bomb", 1.2, 2.5, 0.5, 0.9},
                      EffectCase{List::kEnhanced, "Burst1", 0.2, 0.6, 0.3, 0.7},
                      EffectCase{List::kEnhanced, "Burst2", 0.2, 0.6, 0.3, 0.7},
                      EffectCase{List::kEnhanced, "Burst3", 0.2, 0.6, 0.3, 0.7},
                      EffectCase{List::kEnhanced, "BossHit", 0.05, 0.2, 0.2, 0.5},
                      EffectCase{List::kEnhanced, "Warning", 1.5, 3.0, 0.4, 0.9},
                      EffectCase{List::kEnhanced, "ExtraLife", 0.5, 1.5, 0.3, 0.9},
                      EffectCase{List::kEnhanced, "GameStart", 0.8, 2.0, 0.3, 0.9}),
    [](const auto& test) {
      return std::string(test.param.list == List::kGame ? "Sounds_" : "EnhancedSounds_") +
             test.param.name;
    });

// The shot, a boss hit and the bursts repeat all through a game: none is louder or brighter
// (in its share of energy above 5 kHz, where repetition grates) than the game's own hit
// sound. The bursts, which join it at a kill, may match it; the shot and a boss hit, which
// come at the fire rate, stay well below it.
TEST(SoundEffects, FrequentEffectsAreNoLouderOrBrighterThanTheHit) {
  const size_t fiftyMs = kSampleRate / 20;
  const auto hit = SamplesOf("Hit");
  const double hitLevel = testing::Loudest(hit, fiftyMs, testing::Rms);
  const double hitBrightness = testing::EnergyShareAbove(hit, kSampleRate, 5000.0);
  struct Frequent {
    std::string_view name;
    double maxDecibelsOverHit;
    double maxBrightnessOfHit;
  };
  std::vector<Frequent> frequent = {{kShotSound, -2.0, 0.33}, {kBossHitSound, -1.0, 0.33}};
  for (std::string_view burst : kBurstSounds)
    frequent.push_back({burst, 3.0, 1.0});
  for (const Frequent& effect : frequent) {
    SCOPED_TRACE(std::string(effect.name));
    const auto samples = SamplesOf(effect.name, List::kEnhanced);
    const double level = testing::Loudest(samples, fiftyMs, testing::Rms);
    EXPECT_LT(testing::Decibels(level / hitLevel), effect.maxDecibelsOverHit);
    EXPECT_LT(testing::EnergyShareAbove(samples, kSampleRate, 5000.0),
              effect.maxBrightnessOfHit * hitBrightness);
  }
}

// The bursts are variations of one sound: about as long and as loud as each other, but no
// two alike, so that the kills of a wave do not sound like one sample repeated.
TEST(SoundEffects, BurstsAreAlikeButNotCopies) {
  const size_t fiftyMs = kSampleRate / 20;
  const auto first = SamplesOf(kBurstSounds[0], List::kEnhanced);
  const double firstLevel = testing::Loudest(first, fiftyMs, testing::Rms);
  for (size_t i = 1; i < std::size(kBurstSounds); ++i) {
    SCOPED_TRACE(std::string(kBurstSounds[i]));
    const auto other = SamplesOf(kBurstSounds[i], List::kEnhanced);
    EXPECT_NEAR(static_cast<double>(other.size()), static_cast<double>(first.size()),
                0.1 * kSampleRate);
    EXPECT_NEAR(testing::Decibels(testing::Loudest(other, fiftyMs, testing::Rms) / firstLevel), 0.0,
                3.0);
    // Normalized correlation over the shorter length: near 1 for near-copies.
    double dot = 0.0, a = 0.0, b = 0.0;
    for (size_t n = 0; n < std::min(first.size(), other.size()); ++n) {
      const auto x = static_cast<double>(first[n]), y = static_cast<double>(other[n]);
      dot += x * y;
      a += x * x;
      b += y * y;
    }
    EXPECT_LT(std::abs(dot) / std::sqrt(a * b), 0.5);
  }
}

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

// Restarted every tick, the sound must not grow louder or harsher than one explosion at its
// height, whether the sound layer replaces its oldest copy or drops new starts.
TEST(SoundEffects, BossBomRestartedEveryTickStaysBelowOneExplosion) {
  const auto sound = SamplesOf("BossBom");
  const size_t hundredMs = kSampleRate / 10;
  const double explosionRms = testing::Loudest(sound, hundredMs, testing::Rms);
  const double explosionSteps = testing::Loudest(sound, hundredMs, StepRms);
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
