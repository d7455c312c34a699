/*
 * Plays one track and keeps its position by the host's clock rather than by asking the stream.
 * Play, Stop and Rewind each start with BeginCommand, which uses up the notify setting and settles
 * a play still waiting to report. Poll has to be called repeatedly for the end of the track to be
 * noticed. Notifications go through the host's queue.
 */
#include "platform/media_player.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/host.hpp"

namespace zephyrion {

TMediaPlayer::TMediaPlayer(Host& host, std::string name) : host_(host), name_(std::move(name)) {
  host_.AttachPlayer(this);
}

TMediaPlayer::~TMediaPlayer() {
  host_.DetachPlayer(this);
}

void TMediaPlayer::Open(const std::filesystem::path& path) {
  stream_ = host_.OpenMusic(path);
  playing_ = false;
  position_ = 0;
}

int32_t TMediaPlayer::LengthMs() const {
  return stream_ ? stream_->LengthMs() : 0;
}

int32_t TMediaPlayer::PositionMs() const {
  if (!playing_) return position_;
  const auto played = static_cast<int64_t>(host_.Milliseconds() - startedAt_);
  // While playing, position_ is the starting point: started from 5000 at clock 1000, the track
  // stands at 7500 when the clock reads 3500, and never beyond its length.
  return static_cast<int32_t>(std::min<int64_t>(LengthMs(), position_ + played));
}

// Returns whether the new command is to notify. It throws before recording anything or using up
// the setting when no track is open.
bool TMediaPlayer::BeginCommand(const char* op, bool asksByDefault) {
  if (!stream_) throw std::runtime_error("music player " + name_ + " has no track open");
  host_.Record(HostEvent::Of(HostEvent::Kind::Music, name_, op));
  const bool asks = notifySetting_.value_or(asksByDefault);
  notifySetting_.reset();
  // A new command supersedes (or, stopping the play, aborts) a play still waiting to
  // report its end.
  if (playAwaitsNotify_) {
    playAwaitsNotify_ = false;
    PostNotify();
  }
  return asks;
}

void TMediaPlayer::Play() {
  const bool asks = BeginCommand("play", true);
  // Play during a play does not restart the music; it only renews the request to be notified.
  if (!playing_) {
    if (position_ >= LengthMs()) position_ = 0;
    playing_ = true;
    startedAt_ = host_.Milliseconds();
    stream_->Start(position_);
  }
  playAwaitsNotify_ = asks;
}

void TMediaPlayer::Stop() {
  const bool asks = BeginCommand("stop", false);
  if (playing_) {
    // Must come before playing_ is cleared, since PositionMs then returns the old position_
    // instead of the time played.
    position_ = PositionMs();
    playing_ = false;
    stream_->Halt();
  }
  if (asks) PostNotify();
}

void TMediaPlayer::Rewind() {
  const bool asks = BeginCommand("seek", false);
  if (playing_) {
    playing_ = false;
    stream_->Halt();
  }
  position_ = 0;
  if (asks) PostNotify();
}

void TMediaPlayer::SetNotify(bool notify) {
  host_.Record(HostEvent::Of(HostEvent::Kind::Music, name_, notify ? "notify-on" : "notify-off"));
  notifySetting_ = notify;
}

void TMediaPlayer::Poll() {
  if (!playing_ || PositionMs() < LengthMs()) return;
  // Standing at the full length makes the next Play start again from 0.
  position_ = LengthMs();
  playing_ = false;
  stream_->Halt();
  if (playAwaitsNotify_) {
    playAwaitsNotify_ = false;
    PostNotify();
  }
}

void TMediaPlayer::PostNotify() {
  // The weak pointer is tested before anything touches this, because the player may be destroyed
  // while the message waits.
  host_.Post([this, alive = std::weak_ptr<int>(alive_)] {
    if (alive.expired()) return;
    host_.Record(HostEvent::Of(HostEvent::Kind::Notify, name_));
    if (OnNotify) OnNotify();
  });
}

}  // namespace zephyrion
