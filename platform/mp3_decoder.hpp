// One MP3 track decoded by libmpg123. Its playing time is exact: the encoder's delay and
// padding, which LAME's Info tag tells, are taken off as a gapless player does, so a
// looping track restarts where its music does. The headless host times its silent
// tracks by the same length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

typedef struct mpg123_handle_struct mpg123_handle;  // libmpg123's own name

namespace zephyrion {

class Mp3Decoder {
 public:
  // Opens the track and reads its length; throws std::runtime_error naming the file when
  // it is no regular file, holds no MP3 stream, or plays longer than an int32_t of ms.
  explicit Mp3Decoder(const std::filesystem::path& path);
  ~Mp3Decoder();
  Mp3Decoder(const Mp3Decoder&) = delete;
  Mp3Decoder& operator=(const Mp3Decoder&) = delete;

  // Milliseconds, rounded down.
  int32_t LengthMs() const { return lengthMs_; }
  // The decoded samples: signed 16-bit, native byte order, channels interleaved.
  int SampleRate() const { return rate_; }
  int Channels() const { return channels_; }

  // Moves to the sample that plays ms after the start.
  void SeekMs(int32_t ms);
  // Decodes into out; returns the bytes written, 0 once the track has ended (or a broken
  // stream decodes no further).
  size_t Read(std::span<uint8_t> out);

 private:
  struct File {
    int fd;
    ~File();
  };
  struct Release {
    void operator()(mpg123_handle* handle) const;
  };
  [[noreturn]] void Fail(const char* what) const;

  std::filesystem::path path_;
  File file_;
  std::unique_ptr<mpg123_handle, Release> handle_;
  int rate_ = 0;
  int channels_ = 0;
  int32_t lengthMs_ = 0;
};

}  // namespace zephyrion
