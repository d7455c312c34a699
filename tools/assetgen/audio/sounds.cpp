// The sound effects of Sounds.dxw, synthesized from noise, pitch sweeps and envelopes.

#include <algorithm>
#include <cmath>

#include "tools/assetgen/audio/audio.hpp"
#include "tools/assetgen/audio/dsp.hpp"
#include "tools/assetgen/audio/wav_writer.hpp"

namespace zephyrion::assetgen {
namespace {

// A player shot hits: a bright blip falling in pitch over a tick of noise. Short, so the
// rapid kills of a wave do not smear into each other.
std::vector<float> Hit() {
  auto out = Samples(0.12f);
  Noise noise(0x5EEDu);
  BandPass sparkle;
  Sweep tone;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    const float blip = std::tanh(2.5f * tone.Next(Glide(t, 1800.0f, 520.0f, 0.018f)));
    const float tick = sparkle.Process(noise.Next(), 4200.0f, 0.9f);
    out[i] = 0.6f * blip * Envelope(t, 0.0f, 0.0015f, 0.028f) +
             2.4f * tick * Envelope(t, 0.0f, 0.0005f, 0.010f);
  }
  Finish(out, 0.7f, 0.02f);
  return out;
}

// The ship explodes: a sharp crack, a noise body that darkens as it dies away, a low
// thump and scattered debris.
std::vector<float> PlayerExplosion() {
  auto out = Samples(1.3f);
  Noise crackNoise(0xB0A1u), bodyNoise(0xB0A2u);
  Crackle debris(0xB0A3u);
  HighPass crackFilter;
  LowPass body1, body2;
  BandPass debrisFilter;
  Sweep thump;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    const float crack = crackFilter.Process(crackNoise.Next(), 1500.0f);
    const float cutoff = Glide(t, 4000.0f, 180.0f, 0.25f);
    const float body = body2.Process(body1.Process(bodyNoise.Next(), cutoff), cutoff);
    const float low = thump.Next(Glide(t, 160.0f, 42.0f, 0.08f));
    const float bits = debrisFilter.Process(debris.Next(), 2500.0f, 1.5f);
    out[i] = 0.5f * crack * Envelope(t, 0.0f, 0.001f, 0.025f) +
             2.0f * body * Envelope(t, 0.0f, 0.003f, 0.35f) +
             0.9f * low * Envelope(t, 0.0f, 0.002f, 0.18f) +
             1.2f * bits * Envelope(t, 0.05f, 0.01f, 0.35f);
  }
  Finish(out, 0.84f, 0.15f);
  return out;
}

// A boss goes up: a low whump swells for a moment, then a deep blast rolls out with a
// second boom behind it and debris. The final battle's blocker restarts the sound every
// tick while the shield is up; since only the soft, low swell plays before each restart,
// that makes a muffled pulse rather than a rattle.
std::vector<float> BossExplosion() {
  constexpr float kBlast = 0.08f;  // when the swell gives way to the blast
  auto out = Samples(2.1f);
  Noise rumbleNoise(0xD00Du), blastNoise(0xD00Eu);
  Crackle debris(0xD00Fu);
  LowPass rumble1, rumble2, blastFilter;
  BandPass debrisFilter;
  Sweep whump, thump, echo;
  for (size_t i = 0; i < out.size(); ++i) {
    const float t = SecondsAt(i);
    const float afterBlast = std::max(t - kBlast, 0.0f);
    const float rumbleCutoff = t < kBlast ? 200.0f : Glide(afterBlast, 900.0f, 120.0f, 0.4f);
    const float rumble =
        rumble2.Process(rumble1.Process(rumbleNoise.Next(), rumbleCutoff), rumbleCutoff);
    const float blast =
        blastFilter.Process(blastNoise.Next(), Glide(afterBlast, 5000.0f, 400.0f, 0.15f));
    const float swell = whump.Next(Glide(t, 55.0f, 35.0f, 0.3f));
    const float low = thump.Next(Glide(afterBlast, 90.0f, 30.0f, 0.12f));
    const float second = echo.Next(Glide(std::max(t - 0.4f, 0.0f), 70.0f, 28.0f, 0.1f));
    const float bits = debrisFilter.Process(debris.Next(), 1800.0f, 1.2f);
    out[i] = 0.6f * swell * Swell(t, kBlast, 0.3f) + 3.0f * rumble * Swell(t, kBlast, 0.8f) +
             2.0f * blast * Envelope(t, kBlast - 0.005f, 0.01f, 0.22f) +
             1.0f * low * Envelope(t, kBlast - 0.005f, 0.005f, 0.35f) +
             0.6f * second * Envelope(t, 0.4f, 0.02f, 0.35f) +
             1.0f * bits * Envelope(t, 0.2f, 0.05f, 0.5f);
  }
  Finish(out, 0.8f, 0.25f);
  return out;
}

}  // namespace

std::vector<SoundRecord> MakeSounds() {
  return {EffectRecord("Hit", Hit()), EffectRecord("Playerbom", PlayerExplosion()),
          EffectRecord("BossBom", BossExplosion())};
}

}  // namespace zephyrion::assetgen
