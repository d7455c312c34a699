// The game's sound output: MP3 tracks decoded with their exact length, and the mixer's
// voices, music and gains, on encoded files made as the Data folder's are.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_mixer.hpp"
#include "platform/formats/file_io.hpp"
#include "platform/mp3_decoder.hpp"
#include "platform/sdl_audio.hpp"
#include "tools/assetgen/audio/mp3_encoder.hpp"
#include "tools/assetgen/audio/wav_writer.hpp"

namespace zephyrion {
namespace {

// Exactly 500 ms, so lengths in milliseconds and a seek to the middle come out in whole frames.
constexpr size_t kTrackFrames = 22050;  // half a second at 44.1 kHz

// Encodes one short track for the whole suite in a temporary folder; the tests only read it and
// put other files beside it. The helpers build sounds, and pull frames out of a mixer or a
// decoder, which moves that object on by as many frames.
class Playback : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    dir_ = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                     ("zephyrion-playback-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*dir_);
    assetgen::StereoBuffer tone(kTrackFrames);
    for (size_t i = 0; i < tone.Frames(); ++i) {
      // The sides have different pitches, about 421 Hz and 351 Hz, so swapped or merged channels
      // would show. A level of 0.3 leaves room for a sound on top without limiting.
      tone.left[i] = 0.3f * std::sin(0.06f * static_cast<float>(i));
      tone.right[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
    }
    WriteFileBytes(Track(), assetgen::EncodeMp3(tone));
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(*dir_);
    delete dir_;
  }
  static std::filesystem::path Track() { return *dir_ / "track.mp3"; }
  static std::filesystem::path Dir() { return *dir_; }

  // A mono sound whose samples are the given 16-bit levels.
  static std::vector<uint8_t> Sound(const std::vector<int>& levels) {
    // The tests expect exact sums such as 1010, which requires the WAV writer to turn level /
    // 32767 back into the same level.
    std::vector<float> samples;
    for (int level : levels)
      samples.push_back(static_cast<float>(level) / 32767.0f);
    return assetgen::EncodeMonoWav(samples, AudioMixer::kRate);
  }
  // Counts in frames, so the result holds two values for each, left before right. Calls follow on
  // from each other in the mixer's time.
  static std::vector<int16_t> Mixed(AudioMixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * AudioMixer::kChannels);
    mixer.Mix(out);
    return out;
  }
  static std::vector<int16_t> Decoded(Mp3Decoder& decoder, size_t frames) {
    std::vector<int16_t> out(frames * AudioMixer::kChannels);
    std::span<uint8_t> bytes(reinterpret_cast<uint8_t*>(out.data()), out.size() * 2);
    // A read may return less than was asked for, so it goes on until the buffer is full. At the
    // end of the track the rest stays zero, as silence.
    while (!bytes.empty()) {
      const size_t got = decoder.Read(bytes);
      if (got == 0) break;
      bytes = bytes.subspan(got);
    }
    return out;
  }

 private:
  static inline std::filesystem::path* dir_ = nullptr;
};

TEST_F(Playback, ATrackPlaysForItsEncodedLengthFromWhereverItIsSought) {
  Mp3Decoder decoder(Track());
  EXPECT_EQ(decoder.LengthMs(), 500);
  EXPECT_EQ(decoder.SampleRate(), 44100);
  EXPECT_EQ(decoder.Channels(), 2);
  // Reads to the end and so uses the decoder up; a seek is needed before counting again. A frame
  // is two channels of two bytes.
  const auto framesLeft = [&] {
    std::vector<uint8_t> buffer(4096);
    size_t bytes = 0;
    for (size_t got; (got = decoder.Read(buffer)) > 0;)
      bytes += got;
    return bytes / 4;
  };
  EXPECT_EQ(framesLeft(), kTrackFrames) << "the encoder's delay and padding are not played";
  // 250 ms are 11025 frames, half the track. The seek also has to work on a decoder that has
  // reached its end.
  decoder.SeekMs(250);
  EXPECT_EQ(framesLeft(), kTrackFrames / 2);
  decoder.SeekMs(0);
  EXPECT_EQ(framesLeft(), kTrackFrames);
}

TEST_F(Playback, WhatIsNoTrackIsRefused) {
  WriteFileBytes(Dir() / "empty.mp3", std::vector<uint8_t>{});
  WriteFileBytes(Dir() / "short.mp3", std::vector<uint8_t>{1, 2, 3, 4});
  const std::string text = "This is not an MP3 file at all.\n";
  WriteFileBytes(Dir() / "text.mp3", std::vector<uint8_t>(text.begin(), text.end()));
  // Opening a pipe that nobody writes to normally blocks, so the decoder must refuse it without
  // waiting, or the test would hang.
  ASSERT_EQ(::mkfifo((Dir() / "fifo.mp3").c_str(), 0600), 0);
  std::filesystem::create_directories(Dir() / "folder.mp3");
  for (const char* name :
       {"empty.mp3", "short.mp3", "text.mp3", "fifo.mp3", "folder.mp3", "missing.mp3"}) {
    EXPECT_THROW(Mp3Decoder{Dir() / name}, std::runtime_error) << name;
  }
}

TEST_F(Playback, SoundsOverlapWithAtMostThreeOfOneSound) {
  AudioMixer mixer;
  mixer.Prepare(0, "Loud", Sound(std::vector<int>(100, 1000)));
  mixer.Prepare(1, "Soft", Sound(std::vector<int>(100, 10)));
  mixer.Play(0);
  mixer.Play(1);
  // A mono sound goes to both channels at full level: 1000 + 10 on each side.
  EXPECT_EQ(Mixed(mixer, 1), (std::vector<int16_t>{1010, 1010}));
  for (int i = 0; i < 4; ++i)
    mixer.Play(0);
  // Five starts of the loud sound leave three voices, 3 * 1000, and the soft one still adds its
  // 10. The limit is counted for each sound, not for all together.
  EXPECT_EQ(Mixed(mixer, 1)[0], 3010) << "the fourth start took a voice of the three";
  mixer.Play(7);  // no such sound
  EXPECT_EQ(Mixed(mixer, 1)[0], 3010);
  // Longer than any voice has left, as both sounds are 100 samples long.
  Mixed(mixer, 100);
  EXPECT_EQ(Mixed(mixer, 1)[0], 0) << "every sound has ended";
}

// A sound in another rate and layout (8-bit stereo at 22.05 kHz) plays at its own pitch
// and keeps its two channels apart.
TEST_F(Playback, ASoundOfAnotherRateAndLayoutIsConverted) {
  // A tenth of a second, which becomes 4410 frames at the mixer's 44.1 kHz.
  constexpr uint32_t kFrames = 2205, kRate = 22050;
  std::vector<uint8_t> wav;
  // WAV numbers are little-endian: the lowest byte goes first.
  const auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
      wav.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  const auto tag = [&](const char* name) { wav.insert(wav.end(), name, name + 4); };
  tag("RIFF");
  // The RIFF size covers all that follows it: 36 bytes of headers and the data, at 2 bytes a
  // frame.
  put(36 + kFrames * 2, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(2, 2);  // stereo
  put(kRate, 4);
  put(kRate * 2, 4);
  put(2, 2);
  put(8, 2);
  tag("data");
  put(kFrames * 2, 4);
  for (uint32_t f = 0; f < kFrames; ++f)
    wav.insert(wav.end(), {192, 64});  // unsigned: left +64, right -64
  AudioMixer mixer;
  mixer.Prepare(0, "Stereo", wav);
  mixer.Play(0);
  const std::vector<int16_t> out = Mixed(mixer, 2 * kFrames + 100);
  // Output frame 2205 of about 4410, the left value of the pair. An unsigned 192 is 64 above the
  // middle of 128, and 64 * 256 = 16384; the tolerance is one 8-bit step.
  EXPECT_NEAR(out[2 * kFrames], 16384, 256) << "left, halfway through";
  EXPECT_NEAR(out[2 * kFrames + 1], -16384, 256) << "right, halfway through";
  EXPECT_EQ(out[2 * (2 * kFrames + 50)], 0) << "over after twice its frames";
}

TEST_F(Playback, AFourthStartOfASoundTakesTheOldestOfItsVoices) {
  // Each sample has its own value, so the output tells how far a voice has got: after 100 frames
  // the next one is 1010.
  std::vector<int> ramp;
  for (int i = 1; i <= 200; ++i)
    ramp.push_back(i * 10);
  AudioMixer mixer;
  mixer.Prepare(0, "Ramp", Sound(ramp));
  mixer.Play(0);
  Mixed(mixer, 100);  // the first voice is 100 samples in
  mixer.Play(0);
  mixer.Play(0);
  mixer.Play(0);
  // Had a newer voice been taken instead, the first would still add its 1010 and the sum would be
  // 1030.
  EXPECT_EQ(Mixed(mixer, 1)[0], 3 * 10) << "all three from their beginning";
}

TEST_F(Playback, TheMusicPlaysTheTracksSamplesAtItsGain) {
  Mp3Decoder reference(Track());
  const std::vector<int16_t> samples = Decoded(reference, 2000);
  for (int gain : {100, 50, 0}) {
    Mp3Decoder decoder(Track());
    AudioMixer mixer;
    mixer.SetGains({.music = gain, .effects = 100});
    mixer.SetMusic(&decoder);
    const std::vector<int16_t> out = Mixed(mixer, 2000);
    for (size_t i = 0; i < out.size(); ++i) {
      // Gains are rounded down to SDL's scale of 0 to 128 before use: 50 becomes 64, and 100
      // becomes 128, which leaves samples unchanged. The order of the integer divisions matters
      // for an exact match.
      ASSERT_EQ(out[i], samples[i] * (gain * SDL_MIX_MAXVOLUME / 100) / SDL_MIX_MAXVOLUME)
          << "gain " << gain << ", sample " << i;
    }
  }
}

TEST_F(Playback, EffectsHaveTheirOwnGainAndMutingKeepsEverythingInStep) {
  Mp3Decoder reference(Track());
  const std::vector<int16_t> samples = Decoded(reference, 2000);
  Mp3Decoder decoder(Track());
  AudioMixer mixer;
  // 3000 frames last through the whole test: 500 heard, 500 muted, 1000 with music and 1000 alone.
  mixer.Prepare(0, "Loud", Sound(std::vector<int>(3000, 1000)));
  mixer.SetMusic(&decoder);
  mixer.SetGains({.music = 0, .effects = 50});
  mixer.Play(0);
  EXPECT_EQ(Mixed(mixer, 500)[0], 500);
  mixer.SetGains({.music = 100, .effects = 100, .muted = true});
  // 500 frames are 1000 values. Both sources move on during them, so the music continues at frame
  // 1000, which is index 2000 of the reference.
  EXPECT_EQ(Mixed(mixer, 500), std::vector<int16_t>(1000, 0));
  // Unmuted, music and sound go on where they would have been.
  mixer.SetGains({.music = 100, .effects = 100});
  const std::vector<int16_t> out = Mixed(mixer, 1000);
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(out[i], std::clamp(samples[2000 + i] + 1000, -32768, 32767)) << i;
  mixer.SetMusic(nullptr);
  EXPECT_EQ(Mixed(mixer, 1000), std::vector<int16_t>(2000, 1000)) << "the sound alone";
}

// A looping track goes on from its last sample straight to its first, round after round,
// until another track takes its place; a track started after it ends as tracks do.
TEST_F(Playback, ALoopingTrackPlaysRoundWithoutAGap) {
  Mp3Decoder reference(Track());
  const std::vector<int16_t> once = Decoded(reference, kTrackFrames);
  Mp3Decoder decoder(Track());
  AudioMixer mixer;
  mixer.SetMusic(&decoder);
  mixer.LoopMusic();
  // Passes the end of the track three times, so the join is checked more than once.
  const std::vector<int16_t> out = Mixed(mixer, 3 * kTrackFrames + 100);
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(out[i], once[i % once.size()]) << "sample " << i;

  // The decoder stands 100 frames into the track, so 21950 are left and the last 100 of this mix
  // must be silent.
  mixer.SetMusic(&decoder);  // from where it stands, no longer looping
  const std::vector<int16_t> rest = Mixed(mixer, kTrackFrames);
  EXPECT_EQ(rest.back(), 0) << "the track has ended";
}

// A duck takes the music down by its depth for its hold and lets it back after, leaving
// the effects alone; a deeper duck that comes meanwhile holds it down until it is over.
TEST_F(Playback, ADuckLowersTheMusicForAMomentAndNotTheEffects) {
  Mp3Decoder reference(Track());
  const std::vector<int16_t> samples = Decoded(reference, kTrackFrames);
  // The mean power in decibels with no fixed reference, which is enough because only differences
  // between two levels are used.
  const auto level = [](std::span<const int16_t> piece) {
    double sum = 0.0;
    for (int16_t s : piece)
      sum += static_cast<double>(s) * s;
    return 10.0 * std::log10(sum / static_cast<double>(piece.size()));
  };
  // How many decibels quieter the mix is than the plain track over the same frames. Both must
  // start at the same point of the track for the comparison to hold.
  const auto duckedBy = [&](std::span<const int16_t> out, size_t from, size_t frames) {
    const size_t at = from * AudioMixer::kChannels, count = frames * AudioMixer::kChannels;
    return level(std::span(samples).subspan(at, count)) - level(out.subspan(at, count));
  };
  Mp3Decoder decoder(Track());
  AudioMixer mixer;
  mixer.SetMusic(&decoder);
  mixer.LoopMusic();
  mixer.DuckMusic(3.5f, 100);
  const std::vector<int16_t> out = Mixed(mixer, kTrackFrames);
  // Frames in a millisecond, rounded down to 44.
  const size_t ms = AudioMixer::kRate / 1000;
  // Measured from 50 ms on, to leave the way down out of it, and up to the end of the hold at 100
  // ms.
  EXPECT_NEAR(duckedBy(out, 50 * ms, 50 * ms), 3.5, 0.1) << "held down";
  EXPECT_NEAR(duckedBy(out, 400 * ms, 50 * ms), 0.0, 0.1) << "back a quarter second after";

  // The mix before took exactly one round, so the looping track is back at its first sample and
  // the reference lines up again.
  mixer.DuckMusic(2.0f, 100);
  mixer.DuckMusic(4.0f, 50);
  const std::vector<int16_t> again = Mixed(mixer, kTrackFrames);
  // From 60 to 90 ms the deeper duck's own 50 ms are over but the shallower one's 100 are not: the
  // greater depth is kept for the longer hold.
  EXPECT_NEAR(duckedBy(again, 60 * ms, 30 * ms), 4.0, 0.1) << "the deeper one holds to the end";

  AudioMixer effects;
  effects.Prepare(0, "Loud", Sound(std::vector<int>(3000, 1000)));
  effects.DuckMusic(3.5f, 1000);
  effects.Play(0);
  EXPECT_EQ(Mixed(effects, 1)[0], 1000);
}

TEST_F(Playback, ALoudSumIsLimitedBelowFullScaleAndTheGainComesBack) {
  AudioMixer mixer;
  mixer.Prepare(0, "Loud", Sound(std::vector<int>(2000, 20000)));
  mixer.Prepare(1, "Soft", Sound(std::vector<int>(30000, 1000)));
  for (int i = 0; i < 3; ++i)
    mixer.Play(0);
  // Exactly the length of the loud sound, so all three voices have ended when the soft one starts.
  const std::vector<int16_t> loud = Mixed(mixer, 2000);
  // Holds from the very first sample, so the limiter may not let the start of a peak through
  // before it reacts.
  for (int16_t sample : loud)
    ASSERT_TRUE(sample > 31000 && sample <= 32000) << sample << ": three at 20000 sum to 60000";
  mixer.Play(1);
  EXPECT_LT(Mixed(mixer, 1)[0], 1000) << "right after the peak the gain is still down";
  // Half a second is 22050 frames, and the soft sound has 30000, so it is still playing when the
  // gain is checked.
  Mixed(mixer, AudioMixer::kRate / 2);
  EXPECT_EQ(Mixed(mixer, 1)[0], 1000) << "half a second later it is back";
}

// The window's audio device: silent where there is none, playing on SDL's dummy driver.
// Until the window opens it (after its first picture) it takes sounds and tracks as a
// device would.
TEST_F(Playback, WithoutASoundDeviceEverythingIsSilentAndTracksKeepTheirLength) {
  // No driver has that name, so opening the device fails on any machine. The variable stays set
  // afterwards, which is why the test after this one sets its own.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlAudio audio;
  EXPECT_TRUE(audio.Initialized()) << "a device still to open counts as one";
  audio.Prepare(0, "Loud", Sound({1000}));
  // Opened and started before the device is tried, since a stream handed out early must remain
  // usable whatever Open() finds.
  const std::unique_ptr<MusicStream> early = audio.OpenMusic(Track());
  early->Start(0);
  audio.Play(0);
  audio.Open();
  EXPECT_FALSE(audio.Initialized());
  early->Halt();  // a track opened before the device failed goes on silently
  early->Start(100);
  EXPECT_EQ(early->LengthMs(), 500);
  audio.Prepare(1, "Soft", Sound({10}));
  audio.Play(0);
  const std::unique_ptr<MusicStream> music = audio.OpenMusic(Track());
  EXPECT_EQ(music->LengthMs(), 500);
  music->Start(0);
  music->Halt();
  // Even with no device the file itself is read, so a missing track is an error and not silence.
  EXPECT_THROW(audio.OpenMusic(Dir() / "missing.mp3"), std::runtime_error);
}

TEST_F(Playback, OnADeviceTheLastTrackStartedPlays) {
  // SDL's dummy driver takes audio at the usual pace without any hardware, so the mixing really
  // runs.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio;
  audio.Open();
  ASSERT_TRUE(audio.Initialized());
  audio.Prepare(0, "Loud", Sound(std::vector<int>(100, 1000)));
  const std::unique_ptr<MusicStream> first = audio.OpenMusic(Track());
  const std::unique_ptr<MusicStream> second = audio.OpenMusic(Track());
  first->Start(0);
  // Starting the second track takes the music over from the first, though the first was not
  // halted.
  second->Start(250);
  audio.Play(0);
  audio.SetGains({.music = 50, .effects = 50, .muted = true});
  // Gives the device time to ask for samples while the track, the sound and the changed gains are
  // in force.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  first->Halt();  // not the one playing: changes nothing
  // The streams are declared after the audio object, so they are destroyed before it.
  second->Halt();
}

}  // namespace
}  // namespace zephyrion
