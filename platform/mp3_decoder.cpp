#include "platform/mp3_decoder.hpp"

#include <fcntl.h>
#include <mpg123.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace zephyrion {
namespace {

// Opens a file for reading only if it is a regular file: a FIFO or a device would hang
// the decoder or feed it without end.
int OpenRegularFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    throw std::runtime_error("cannot open " + path.string() + ": " + std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw std::runtime_error("cannot open " + path.string() + ": not a regular file");
  }
  return fd;
}

}  // namespace

Mp3Decoder::File::~File() {
  ::close(fd);
}

void Mp3Decoder::Release::operator()(mpg123_handle* handle) const {
  mpg123_delete(handle);
}

Mp3Decoder::Mp3Decoder(const std::filesystem::path& path)
    : path_(path), file_{OpenRegularFile(path)}, handle_(mpg123_new(nullptr, nullptr)) {
  if (!handle_) Fail("libmpg123 cannot start a decoder");
  mpg123_param(handle_.get(), MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  // Whatever the stream's rate and channels, the samples come out as 16-bit integers.
  mpg123_format_none(handle_.get());
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i)
    mpg123_format(handle_.get(), rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

  long rate = 0;
  int encoding = 0;
  if (mpg123_open_fd(handle_.get(), file_.fd) != MPG123_OK ||
      mpg123_getformat(handle_.get(), &rate, &channels_, &encoding) != MPG123_OK) {
    Fail("no MP3 stream");
  }
  rate_ = static_cast<int>(rate);
  // LAME's Info tag gives the exact length at once; without one the frames are counted.
  long accurate = 0;
  double unused = 0;
  if (mpg123_getstate(handle_.get(), MPG123_ACCURATE, &accurate, &unused) != MPG123_OK ||
      !accurate) {
    if (mpg123_scan(handle_.get()) != MPG123_OK) Fail("no MP3 stream");
  }
  const off_t samples = mpg123_length(handle_.get());
  if (samples < 0) Fail("no MP3 stream");
  const int64_t ms = int64_t{samples} * 1000 / rate_;
  if (ms > std::numeric_limits<int32_t>::max()) Fail("the track plays too long");
  lengthMs_ = static_cast<int32_t>(ms);
}

Mp3Decoder::~Mp3Decoder() = default;

void Mp3Decoder::Fail(const char* what) const {
  throw std::runtime_error("cannot decode " + path_.string() + ": " + what);
}

void Mp3Decoder::SeekMs(int32_t ms) {
  mpg123_seek(handle_.get(), static_cast<off_t>(int64_t{ms} * rate_ / 1000), SEEK_SET);
}

size_t Mp3Decoder::Read(std::span<uint8_t> out) {
  size_t done = 0;
  const int result = mpg123_read(handle_.get(), out.data(), out.size(), &done);
  return result == MPG123_OK || result == MPG123_NEW_FORMAT || result == MPG123_DONE ? done : 0;
}

}  // namespace zephyrion
