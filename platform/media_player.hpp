// A music player over one MP3 track: open, play (rewinding first when at the end),
// stop, seek to the start, and a one-shot notify setting. A command that asks to be
// notified raises OnNotify when it completes, is superseded or is aborted (a play
// interrupted by Stop or Rewind); the event always arrives later through the message
// loop, never inside the command.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zephyrion {

class Host;
class MusicStream;

class TMediaPlayer {
 public:
  TMediaPlayer(Host& host, std::string name);
  ~TMediaPlayer();
  TMediaPlayer(const TMediaPlayer&) = delete;
  TMediaPlayer& operator=(const TMediaPlayer&) = delete;

  // Throws std::runtime_error when the track cannot be opened.
  void Open(const std::filesystem::path& path);

  // Play asks to be notified unless the notify setting says otherwise; Stop and Rewind
  // ask only when it says so. The setting is used up by the next of the three.
  void Play();
  void Stop();
  void Rewind();
  void SetNotify(bool notify);

  std::function<void()> OnNotify;

  const std::string& Name() const { return name_; }
  bool IsPlaying() const { return playing_; }
  int32_t PositionMs() const;
  int32_t LengthMs() const;

  // Host side: notices that the track has played to its end.
  void Poll();

 private:
  bool BeginCommand(const char* op, bool asksByDefault);
  void PostNotify();

  Host& host_;
  std::string name_;
  std::unique_ptr<MusicStream> stream_;
  bool playing_ = false;
  int32_t position_ = 0;    // where the track stood at the last start or stop
  uint32_t startedAt_ = 0;  // host clock at the last start
  bool playAwaitsNotify_ = false;
  std::optional<bool> notifySetting_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // notifications posted by a player
                                                           // that is gone are dropped
};

}  // namespace zephyrion
