// The enhanced look's sound effects, from their own list beside the game's
// (EnhancedSounds.dxw). Each is played by name when the look hears of its event; one that
// came only a moment ago is not started again, and no more than a few effects sound at
// once, so that a wave destroyed by the bomb or a boss under steady fire does not pile up
// its sounds. The cues (the warning, a new game, an extra life) always play. Each sound
// goes to the mixer when it first plays: a game that never meets a boss never holds the
// warning. The bomb's boom ducks the music for a moment, to make room for it.
//
// The title has a quiet loop of its own (Title.mp3), played as music through the host but
// by no media player of the game's, so that no trace hears of it: the sound device plays
// it round and round without a gap until a game starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/sound_list.hpp"

namespace zephyrion {

class Host;
class MusicStream;

namespace look {

class LookSounds {
 public:
  // A Data folder without the list, or with a spoilt one, plays none of them and says
  // so once on stderr, when the first is asked for; the game itself is not touched by it.
  LookSounds(Host& host, const std::filesystem::path& dataDir);
  ~LookSounds();
  LookSounds(const LookSounds&) = delete;
  LookSounds& operator=(const LookSounds&) = delete;

  // At most this many effects sound at once; one more is left out.
  static constexpr size_t kVoices = 6;

  // Plays the effect unless it started less than `gapMs` ago (on the look's own clock) or
  // kVoices effects are sounding.
  void Play(std::string_view name, int32_t gapMs = 0);
  // Plays the cue whatever else sounds.
  void PlayCue(std::string_view name);
  // The effects sounding now.
  size_t Sounding() const { return voiceEnds_.size(); }
  // The look's clock moves on by the tick's milliseconds.
  void Advance(int32_t elapsedMs);

  // The music steps back for a great explosion (the bomb's sound does it itself).
  void DuckMusic();
  // Starts the title's loop unless it sounds already. A Data folder without it leaves the
  // title silent and says so once on stderr.
  void PlayTitleLoop();
  void StopTitleLoop();

 private:
  Host& host_;
  TDXSound sound_;
  TDXWaveList list_;
  std::filesystem::path path_;
  bool listRead_ = false;
  std::filesystem::path titlePath_;
  std::unique_ptr<MusicStream> title_;
  bool titleOpened_ = false;  // tried, whether or not it opened
  bool titleSounding_ = false;
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::min();
  int64_t nowMs_ = 0;
  std::vector<int64_t> lastStarted_;  // by list index
  std::vector<int64_t> voiceEnds_;    // when each effect sounding now ends

  void ReadList();
  void OpenTitle();
  const TWaveItem* Find(std::string_view name);
};

}  // namespace look
}  // namespace zephyrion
