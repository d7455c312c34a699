// The sound effects of the enhanced look (EnhancedSounds.dxw), synthesized like those of
// Sounds.dxw. The frequent ones are short and darker than the game's own hit sound, so that
// they can repeat for minutes without tiring the ear: the shot and a boss hit, which come at
// the fire rate, softer than it, the bursts of a wave about as loud. Each still keeps its
// energy between 1 and 4 kHz, where it cuts through the music: the shot stands a few
// decibels under the boss track there, the rest above the shot. The rare ones (bomb,
// warning, extra life, game start) may stand out.

#include "platform/formats/enhanced_sounds.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/assetgen/audio/audio.hpp"
#include "tools/assetgen/audio/dsp.hpp"
#include "tools/assetgen/audio/wav_writer.hpp"

namespace zephyrion::assetgen {
namespace {

// A band-limited sawtooth: the harmonics below 16 kHz, each at 1/n, so that a held tone
// stays free of aliasing whistles.
class Buzz {
 public:
  float Next(float frequencyHz) {
    phase_ += 2.0f * kPi * frequencyHz / kEffectSampleRate;
    if (phase_ > 2.0f * kPi) phase_ -= 2.0f * kPi;
    float sum = 0.0f;
    for (int n = 1; n <= 24 && n * frequencyHz < 16000.0f; ++n)
      sum += std::sin(static_cast<float>(n) * phase_) / static_cast<float>(n);
    return sum;
  }

 private:
  float phase_ = 0.0f;
};

// A struck bell or bar: partials a little off the harmonic series, the higher ones dying
// faster.
class Bell {
 public:
  Bell(float frequencyHz, float start, float tau)
      : frequency_(frequencyHz), start_(start), tau_(tau) {}
  float At(float t) {
    constexpr std::array<float, 4> kRatio = {1.0f, 2.0f, 3.01f, 4.17f};
    constexpr std::array<float, 4> kLevel = {1.0f, 0.45f, 0.2f, 0.12f};
    float sum = 0.0f;
    for (size_t p = 0; p < partials_.size(); ++p) {
      const float tone = partials_[p].Next(frequency_ * kRatio[p]);
      sum += kLevel[p] * tone * Envelope(t, start_, 0.002f, tau_ / static_cast<float>(p + 1));
    }
    return sum;
  }

 private:
  float frequency_, start_, tau_;
  std::array<Sweep, 4> partials_;
};

// The ship fires: a soft "thup" that falls in pitch, with a breath of air. 90 ms, so the
// shots of a held fire button (one every 13 ticks) never overlap, and little above 4 kHz,
// where repetition grates.
std::vector<float> Shot() {
  auto out = Samples(0.09f);
  Noise noise(0x5407u);
  BandPass air;
  LowPass soften;
  Sweep tone;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    const float body = std::tanh(1.5f * tone.Next(Glide(t, 1500.0f, 760.0f, 0.02f)));
    const float breath = air.Process(noise.Next(), 2600.0f, 1.2f);
    const float dry = 0.8f * body * Envelope(t, 0.0f, 0.003f, 0.02f) +
                      0.9f * breath * Envelope(t, 0.0f, 0.002f, 0.012f);
    out[i] = soften.Process(dry, 3500.0f);
  }
  Finish(out, 0.35f, 0.02f);
  return out;
}

// The bomb goes off: a white flash, a sub-bass drop and a shockwave whoosh that sweeps
// down as the ring spreads, over a rumble that dies away.
std::vector<float> Bomb() {
  auto out = Samples(2.0f);
  Noise flashNoise(0xB0B1u), waveNoise(0xB0B2u), rumbleNoise(0xB0B3u);
  HighPass flashFilter;
  BandPass wave;
  LowPass rumble1, rumble2;
  Sweep drop;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    const float flash = flashFilter.Process(flashNoise.Next(), 2000.0f);
    const float sub = drop.Next(Glide(t, 150.0f, 28.0f, 0.25f));
    const float whoosh = wave.Process(waveNoise.Next(), Glide(t, 3200.0f, 180.0f, 0.35f), 0.8f);
    const float rumble = rumble2.Process(rumble1.Process(rumbleNoise.Next(), 160.0f), 160.0f);
    out[i] = 0.6f * flash * Envelope(t, 0.0f, 0.001f, 0.04f) +
             1.0f * sub * Envelope(t, 0.0f, 0.005f, 0.6f) +
             1.6f * whoosh * Envelope(t, 0.0f, 0.03f, 0.45f) +
             3.5f * rumble * Swell(t, 0.15f, 0.7f);
  }
  Finish(out, 0.85f, 0.3f);
  return out;
}

// How one enemy burst differs from the next.
struct BurstVoice {
  uint32_t seed;
  float thumpHz;   // the pop's pitch at its end
  float brightHz;  // where the noise body's cut-off starts
  float bodyTau;   // how long the body rings, in seconds
  float crackle;   // the debris gate: higher is sparser
};

// An enemy bursts: a pop that drops in pitch, a noise body that darkens fast and crackles
// of debris. Under half a second, and about as loud as the hit sound it joins.
std::vector<float> Burst(const BurstVoice& voice) {
  auto out = Samples(0.45f);
  Noise bodyNoise(voice.seed);
  Crackle debris(voice.seed ^ 0xC0DEu, voice.crackle);
  LowPass body1, body2;
  BandPass debrisFilter;
  Sweep pop;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    const float thump = pop.Next(Glide(t, 2.2f * voice.thumpHz, 0.5f * voice.thumpHz, 0.04f));
    const float cutoff = Glide(t, voice.brightHz, 300.0f, 0.12f);
    const float body = body2.Process(body1.Process(bodyNoise.Next(), cutoff), cutoff);
    const float bits = debrisFilter.Process(debris.Next(), 3000.0f, 1.4f);
    out[i] = 0.5f * thump * Envelope(t, 0.0f, 0.001f, 0.06f) +
             2.2f * body * Envelope(t, 0.0f, 0.002f, voice.bodyTau) +
             2.0f * bits * Envelope(t, 0.02f, 0.01f, 0.1f);
  }
  Finish(out, 0.52f, 0.08f);
  return out;
}

// A middling pop, a deep thud with more debris, a bright snap.
constexpr BurstVoice kBursts[] = {
    {0xE101u, 180.0f, 5000.0f, 0.09f, 0.985f},
    {0xE202u, 120.0f, 3200.0f, 0.13f, 0.975f},
    {0xE303u, 240.0f, 5500.0f, 0.06f, 0.990f},
};
static_assert(std::size(kBursts) == std::size(kBurstSounds));

// A shot strikes a boss's armour: a short, high metallic clank, softer than the hit sound,
// for it repeats at the fire rate through a whole fight.
std::vector<float> BossHit() {
  auto out = Samples(0.14f);
  Noise noise(0xB055u);
  BandPass tick;
  LowPass soften;
  Bell plate(1150.0f, 0.0f, 0.05f);
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    const float clank = plate.At(t);
    const float strike = tick.Process(noise.Next(), 3000.0f, 1.0f);
    out[i] =
        soften.Process(0.8f * clank + 1.6f * strike * Envelope(t, 0.0f, 0.0005f, 0.008f), 5000.0f);
  }
  Finish(out, 0.38f, 0.03f);
  return out;
}

// A boss fight begins: three pulses of a low two-voice klaxon, each sagging in pitch, its
// buzz open enough to cut through the music.
std::vector<float> Warning() {
  constexpr float kPulse = 0.55f, kGap = 0.25f;
  auto out = Samples(3 * kPulse + 2 * kGap + 0.1f);
  Buzz low, high;
  LowPass warm1, warm2;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    const float local = std::fmod(t, kPulse + kGap);
    const bool sounding = t < 3 * (kPulse + kGap) && local < kPulse;
    const float gain =
        sounding ? Envelope(local, 0.0f, 0.02f, 1.0f) * std::min(1.0f, (kPulse - local) / 0.06f)
                 : 0.0f;
    const float pitch = Glide(local, 1.0f, 0.84f, 0.25f);
    const float tone = low.Next(220.0f * pitch) + 0.7f * high.Next(330.0f * pitch);
    out[i] = gain * warm2.Process(warm1.Process(tone, 3500.0f), 3500.0f);
  }
  Finish(out, 0.7f, 0.05f);
  return out;
}

// A ship is won: a bright bell arpeggio up a major chord to the octave.
std::vector<float> ExtraLife() {
  auto out = Samples(0.9f);
  std::array<Bell, 4> notes = {Bell(1046.5f, 0.0f, 0.3f), Bell(1318.5f, 0.07f, 0.3f),
                               Bell(1568.0f, 0.14f, 0.3f), Bell(2093.0f, 0.21f, 0.35f)};
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    float sum = 0.0f;
    for (Bell& note : notes)
      sum += note.At(t);
    out[i] = sum;
  }
  Finish(out, 0.6f, 0.1f);
  return out;
}

// A game starts: a whoosh rises into a bright A major chord over a low thump.
std::vector<float> GameStart() {
  constexpr float kChord = 0.45f;  // when the rise lands
  constexpr std::array<float, 4> kChordHz = {440.0f, 554.4f, 659.3f, 880.0f};
  auto out = Samples(1.4f);
  Noise noise(0x57A7u);
  BandPass rise;
  std::array<Buzz, 4> chord;
  LowPass chordFilter;
  Sweep thump;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    const float whoosh =
        rise.Process(noise.Next(), 300.0f * std::pow(14.0f, std::min(t / kChord, 1.0f)), 1.5f);
    float tones = 0.0f;
    for (size_t n = 0; n < chord.size(); ++n)
      tones += chord[n].Next(kChordHz[n]);
    const float afterChord = std::max(t - kChord, 0.0f);
    const float bright = chordFilter.Process(tones, Glide(afterChord, 6000.0f, 1200.0f, 0.3f));
    const float low = thump.Next(Glide(afterChord, 120.0f, 45.0f, 0.06f));
    out[i] = 1.5f * whoosh * Swell(t, kChord, 0.05f) +
             0.5f * bright * Envelope(t, kChord, 0.005f, 0.35f) +
             0.9f * low * Envelope(t, kChord, 0.003f, 0.12f);
  }
  Finish(out, 0.7f, 0.2f);
  return out;
}

}  // namespace

std::vector<SoundRecord> MakeEnhancedSounds() {
  std::vector<SoundRecord> sounds;
  sounds.push_back(EffectRecord(kShotSound, Shot()));
  sounds.push_back(EffectRecord(kBombSound, Bomb()));
  for (size_t i = 0; i < std::size(kBursts); ++i)
    sounds.push_back(EffectRecord(kBurstSounds[i], Burst(kBursts[i])));
  sounds.push_back(EffectRecord(kBossHitSound, BossHit()));
  sounds.push_back(EffectRecord(kWarningSound, Warning()));
  sounds.push_back(EffectRecord(kExtraLifeSound, ExtraLife()));
  sounds.push_back(EffectRecord(kGameStartSound, GameStart()));
  return sounds;
}

}  // namespace zephyrion::assetgen
