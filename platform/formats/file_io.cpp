#include "platform/formats/file_io.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace zephyrion {
namespace {

constexpr size_t kOutputBuffer = 64 * 1024;
constexpr size_t kChunkBytes = 64 * 1024;

[[noreturn]] void Fail(const char* action, const std::filesystem::path& path,
                       const std::string& why) {
  throw FileError("cannot " + std::string(action) + " '" + path.string() + "': " + why);
}

[[noreturn]] void FailErrno(const char* action, const std::filesystem::path& path, int error) {
  Fail(action, path, std::strerror(error));
}

// What a file that is not a regular file is, for messages.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a file";
}

std::string NotRegular(mode_t mode) {
  return std::string("it is ") + KindOf(mode) + ", not a regular file";
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Hands the descriptor over: it is no longer closed here.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now, returning close's errno or 0.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes every byte, going on after short writes; returns write's errno or 0.
int WriteAll(int fd, std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes = bytes.subspan(static_cast<size_t>(written));
  }
  return 0;
}

// The file a write goes to: the path itself, or the regular file a symbolic link names
// (unless links are refused: then the link itself is replaced). Refuses anything that
// exists and is not a regular file, a file its owner may not write, and a link to nothing.
std::filesystem::path WriteTarget(const std::filesystem::path& path, Links links) {
  struct stat info {};
  if (links == Links::kRefuse && ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    return path;
  }
  if (::stat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) Fail("write", path, NotRegular(info.st_mode));
    if ((info.st_mode & S_IWUSR) == 0) Fail("write", path, "it is read-only");
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    if (error) Fail("write", path, error.message());
    return real;
  }
  const int error = errno;
  if (error != ENOENT) FailErrno("write", path, error);
  if (::lstat(path.c_str(), &info) == 0) {
    Fail("write", path, "it is a symbolic link to a file that does not exist");
  }
  return path;
}

// Opens a new file beside target that no one else has: target.tmp, or with a number added
// when that name is taken.
int CreateBeside(const std::filesystem::path& target, std::filesystem::path& temporary) {
  for (int attempt = 0;; ++attempt) {
    temporary = target;
    temporary += attempt == 0 ? ".tmp" : ".tmp" + std::to_string(attempt);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt == 100) return fd;
  }
}

}  // namespace

namespace {

// Opens a regular file for reading and tells its size; anything else is refused before a
// byte is read from it.
int OpenRegular(const std::filesystem::path& path, Links links, struct stat& info) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
  if (links == Links::kRefuse) flags |= O_NOFOLLOW;
  Descriptor file(::open(path.c_str(), flags));
  if (file.Get() < 0) {
    // A socket cannot be opened at all, a refused link not followed: say what they are.
    const int error = errno;
    const int found =
        links == Links::kRefuse ? ::lstat(path.c_str(), &info) : ::stat(path.c_str(), &info);
    if (found == 0 && !S_ISREG(info.st_mode)) Fail("read", path, NotRegular(info.st_mode));
    FailErrno("open", path, error);
  }
  if (::fstat(file.Get(), &info) != 0) FailErrno("read", path, errno);
  if (!S_ISREG(info.st_mode)) Fail("read", path, NotRegular(info.st_mode));
  return file.Release();
}

}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path, Links links,
                                   uint64_t maxBytes) {
  struct stat info {};
  const Descriptor file(OpenRegular(path, links, info));
  const std::string limit = "the " + std::to_string(maxBytes) + " bytes that a file may have here";
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    Fail("read", path, "it is " + std::to_string(info.st_size) + " bytes long, more than " + limit);
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  // The file may grow while it is read: the limit holds for what is read, too.
  std::vector<uint8_t> chunk(kChunkBytes);
  for (;;) {
    const ssize_t got = ::read(file.Get(), chunk.data(), chunk.size());
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      FailErrno("read", path, errno);
    }
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) {
      Fail("read", path, "it grew while it was read, to more than " + limit);
    }
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  return bytes;
}

std::vector<uint8_t> ReadFileRange(const std::filesystem::path& path, uint64_t offset,
                                   uint64_t length) {
  struct stat info {};
  const Descriptor file(OpenRegular(path, Links::kFollow, info));
  const auto size = static_cast<uint64_t>(info.st_size);
  if (length > kMaxReadBytes || offset > size || length > size - offset) {
    Fail("read", path,
         "it has no " + std::to_string(length) + " bytes at offset " + std::to_string(offset) +
             " (it is " + std::to_string(size) + " bytes long)");
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t got = ::pread(file.Get(), bytes.data() + done, bytes.size() - done,
                                static_cast<off_t>(offset + done));
    if (got == 0) Fail("read", path, "it ended before offset " + std::to_string(offset + length));
    if (got < 0) {
      if (errno == EINTR) continue;
      FailErrno("read", path, errno);
    }
    done += static_cast<size_t>(got);
  }
  return bytes;
}

void WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                    Links links) {
  const std::filesystem::path target = WriteTarget(path, links);
  std::filesystem::path temporary;
  Descriptor file(CreateBeside(target, temporary));
  if (file.Get() < 0) FailErrno("write", path, errno);
  // A replaced file keeps its permissions (a replaced link does not pass on its target's).
  struct stat old {};
  if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(file.Get(), old.st_mode & 07777);
  }
  // On the disk before the rename: a crash leaves the old file or the new, never a mix.
  int error = WriteAll(file.Get(), bytes);
  if (error == 0 && ::fsync(file.Get()) != 0) error = errno;
  const int closeError = file.Close();
  if (error == 0) error = closeError;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error == 0) return;
  ::unlink(temporary.c_str());
  FailErrno("write", path, error);
}

OutputFile::OutputFile(std::filesystem::path path) : path_(std::move(path)) {
  WriteTarget(path_, Links::kFollow);
  // Emptied only once it is known to be a regular file (it may have been swapped since).
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd_ < 0) FailErrno("write", path_, errno);
  struct stat info {};
  const bool known = ::fstat(fd_, &info) == 0;
  std::string problem;
  if (known && !S_ISREG(info.st_mode)) {
    problem = NotRegular(info.st_mode);
  } else if (!known || ::ftruncate(fd_, 0) != 0) {
    problem = std::strerror(errno);
  }
  if (!problem.empty()) {
    ::close(fd_);
    fd_ = -1;
    Fail("write", path_, problem);
  }
  buffer_.reserve(kOutputBuffer);
}

OutputFile::~OutputFile() {
  if (fd_ < 0) return;
  WriteAll(fd_, buffer_);
  ::close(fd_);
}

void OutputFile::Write(std::span<const uint8_t> bytes) {
  if (fd_ < 0) Fail("write", path_, "the file is closed");
  if (buffer_.size() + bytes.size() > kOutputBuffer) Flush();
  if (bytes.size() >= kOutputBuffer) {
    if (const int error = WriteAll(fd_, bytes)) FailErrno("write", path_, error);
    return;
  }
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

void OutputFile::Write(std::string_view text) {
  Write({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

void OutputFile::Flush() {
  if (fd_ < 0) return;
  const int error = WriteAll(fd_, buffer_);
  buffer_.clear();
  if (error) FailErrno("write", path_, error);
}

void OutputFile::Close() {
  if (fd_ < 0) return;
  int error = WriteAll(fd_, buffer_);
  buffer_.clear();
  const int closeError = ::close(fd_) == 0 ? 0 : errno;
  fd_ = -1;
  if (error == 0) error = closeError;
  if (error) FailErrno("write", path_, error);
}

FileLock::FileLock(const std::filesystem::path& path)
    : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600)) {
  if (fd_ < 0) FailErrno("lock", path, errno);
  // Holders keep it for a read and a write; one that keeps it longer has hung.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if ((error != EWOULDBLOCK && error != EINTR) || std::chrono::steady_clock::now() > deadline) {
      ::close(fd_);
      if (error == EWOULDBLOCK) Fail("lock", path, "another program has held it for seconds");
      FailErrno("lock", path, error);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

FileLock::~FileLock() {
  ::close(fd_);  // drops the lock
}

void FinishStandardOutput() {
  std::cout.flush();
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int error = errno;
  if (flushed && !std::ferror(stdout) && std::cout.good()) return;
  throw FileError("cannot write standard output: " +
                  std::string(error != 0 ? std::strerror(error) : "a write failed"));
}

}  // namespace zephyrion
