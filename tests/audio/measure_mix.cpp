// zephyrion-measure-mix DATA: the figures of the Data folder's sounds, each effect's level
// in the band where it should cut through the music (1-8 kHz) against the boss track's.
// zephyrion-measure-mix DATA CAPTURE: the figures of a real mix captured from SDL's disk
// audio driver (tools/audio-measure/measure-mix.sh makes the captures). It takes the music
// out of the capture and prints, in the band where the effects should cut through
// (1-8 kHz), how the effects stand against the music while each track plays: all of them
// together, and each sound of the two lists where it starts, at the level it was mixed at.
// A capture without music prints its loudness, to tell a quiet title from a silent one.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/formats/asset_files.hpp"
#include "platform/formats/enhanced_sounds.hpp"
#include "platform/formats/file_io.hpp"
#include "tests/audio/mix_capture.hpp"
#include "tests/audio/pcm.hpp"

namespace zephyrion::testing {
namespace {

constexpr uint32_t kRate = 44100;
const char* const kTracks[] = {"BGM1.mp3", "BGM2.mp3", "BGM3.mp3", "Title.mp3"};
// The big explosions, under which the music may step back.
const char* const kBig[] = {"Bomb", "Playerbom", "BossBom"};

std::vector<int16_t> ToPcm(std::span<const float> samples) {
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    return static_cast<int16_t>(std::clamp(std::lround(s * 32768.0f), -32768L, 32767L));
  });
  return pcm;
}

// The band's root mean square over the frames where the track plays, in dB.
double BandLevel(std::initializer_list<const std::vector<float>*> channels,
                 const std::vector<int>& track, int playing) {
  double sum = 0.0;
  size_t count = 0;
  for (const std::vector<float>* channel : channels) {
    const std::vector<float> band = BandPassed(*channel, kRate, kPresenceLowHz, kPresenceHighHz);
    for (size_t i = 0; i < band.size(); ++i) {
      if (track[i] != playing) continue;
      sum += double{band[i]} * band[i];
      ++count;
    }
  }
  return Decibels(std::sqrt(sum / static_cast<double>(std::max<size_t>(count, 1))));
}

// The frames where the track plays, one after another.
std::vector<int16_t> Where(const std::vector<float>& x, const std::vector<int>& track,
                           int playing) {
  std::vector<float> kept;
  for (size_t i = 0; i < x.size(); ++i) {
    if (track[i] == playing) kept.push_back(x[i]);
  }
  return ToPcm(kept);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? NAN : values[values.size() / 2];
}

// The files themselves: each track's loudness and level in the band, and each effect's
// level in the band while it sounds, against the boss track's.
int MeasureFiles(const std::filesystem::path& data) {
  double bossTrack = 0.0;
  for (const char* track : kTracks) {
    if (!std::filesystem::exists(data / track)) continue;
    const Stereo decoded = DecodeTrack(data / track);
    const auto left = ToPcm(decoded.left), right = ToPcm(decoded.right);
    const double band = Decibels(BandRms(left, right, kRate, kPresenceLowHz, kPresenceHighHz));
    if (std::string_view(track) == "BGM2.mp3") bossTrack = band;
    std::printf("%-9s %6.1f LUFS  %6.1f dB in 1-8 kHz  peak %6.2f dBFS\n", track,
                IntegratedLoudness(left, right, kRate), band,
                Decibels(std::max(Peak(left), Peak(right))));
  }
  for (std::string_view file : {std::string_view("Sounds.dxw"), kEnhancedSoundsFile}) {
    for (const SoundRecord& record : ParseSoundList(ReadFileBytes(data / file))) {
      const std::vector<int16_t> samples = MonoWavSamples(record.wav, kRate);
      const double level = PresenceLevel(ToFloat(samples), kRate);
      std::printf("%-9s %6.1f dB in 1-8 kHz (%+5.1f against BGM2)  peak %6.2f dBFS\n",
                  record.name.c_str(), level, level - bossTrack, Decibels(Peak(samples)));
    }
  }
  return 0;
}

int Measure(const std::filesystem::path& data, const std::filesystem::path& capturePath) {
  const Stereo capture = ReadCapture(capturePath);
  std::printf("%s: %.1f s, peak %.2f dBFS\n", capturePath.filename().c_str(),
              static_cast<double>(capture.Frames()) / kRate,
              Decibels(std::max(Peak(ToPcm(capture.left)), Peak(ToPcm(capture.right)))));
  std::vector<Stereo> tracks;
  std::vector<std::string> names;
  for (const char* track : kTracks) {
    if (!std::filesystem::exists(data / track)) continue;  // a Data folder without a title loop
    tracks.push_back(DecodeTrack(data / track));
    names.push_back(track);
  }
  const TakenApart apart = TakeApart(capture, tracks);

  struct Sound {
    std::string name;
    std::vector<float> samples;
    double level;  // in the band, as the file holds it
  };
  std::vector<Sound> sounds;
  for (std::string_view file : {std::string_view("Sounds.dxw"), kEnhancedSoundsFile}) {
    for (const SoundRecord& record : ParseSoundList(ReadFileBytes(data / file))) {
      std::vector<float> samples = ToFloat(MonoWavSamples(record.wav, kRate));
      const double level = PresenceLevel(samples, kRate);
      sounds.push_back({record.name, std::move(samples), level});
    }
  }

  bool anyMusic = false;
  for (size_t t = 0; t < tracks.size(); ++t) {
    const int playing = static_cast<int>(t);
    const auto frames = std::count(apart.track.begin(), apart.track.end(), playing);
    if (frames < static_cast<ptrdiff_t>(kRate)) continue;  // under a second: a stray match
    anyMusic = true;
    const double music = BandLevel({&apart.music.left, &apart.music.right}, apart.track, playing);
    std::printf("\n%s plays for %.1f s: music %.1f dB in 1-8 kHz, %.1f LUFS\n", names[t].c_str(),
                static_cast<double>(frames) / kRate, music,
                IntegratedLoudness(Where(apart.music.left, apart.track, playing),
                                   Where(apart.music.right, apart.track, playing), kRate));
    const double effects = BandLevel({&apart.effects}, apart.track, playing);
    std::printf(
        "  all effects together: %.1f dB (%+.1f against the music); left over of the "
        "music: %.1f dB\n",
        effects, effects - music, BandLevel({&apart.error}, apart.track, playing));
    for (const Sound& sound : sounds) {
      std::vector<double> heard, before, under;  // the music's gain in the second before, and
                                                 // from 0.1 s to 1 s after the start
      for (const Onset& onset : FindSound(apart.effects, sound.samples)) {
        if (apart.track[onset.frame] != playing) continue;
        heard.push_back(sound.level + Decibels(onset.gain));
        for (size_t i = onset.frame >= kRate ? onset.frame - kRate : 0;
             i < std::min(apart.gain.size(), onset.frame + kRate); ++i) {
          if (i < onset.frame) before.push_back(apart.gain[i]);
          if (i >= onset.frame + kRate / 10) under.push_back(apart.gain[i]);
        }
      }
      if (heard.empty()) continue;
      const double level = Median(heard);
      std::printf("  %-10s x%-3zu %.1f dB (%+.1f against the music)", sound.name.c_str(),
                  heard.size(), level, level - music);
      if (std::find(std::begin(kBig), std::end(kBig), sound.name) != std::end(kBig)) {
        std::printf(", the music %+.1f dB under it", Decibels(Median(under) / Median(before)));
      }
      std::printf("\n");
    }
  }
  if (!anyMusic) {
    const auto left = ToPcm(capture.left), right = ToPcm(capture.right);
    const bool silent = std::all_of(left.begin(), left.end(), [](int16_t x) { return x == 0; }) &&
                        std::all_of(right.begin(), right.end(), [](int16_t x) { return x == 0; });
    if (silent) {
      std::printf("no music: digital silence\n");
    } else {
      std::printf("no music: %.1f LUFS\n", IntegratedLoudness(left, right, kRate));
    }
  }
  return 0;
}

}  // namespace
}  // namespace zephyrion::testing

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: zephyrion-measure-mix DATA [CAPTURE]\n");
    return 2;
  }
  try {
    if (argc == 2) return zephyrion::testing::MeasureFiles(argv[1]);
    return zephyrion::testing::Measure(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zephyrion-measure-mix: %s\n", e.what());
    return 1;
  }
}
