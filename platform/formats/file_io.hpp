// Reading and writing the files the game and its tools are given: only regular files are
// read or replaced, sizes are checked before a byte is read, and every write is checked to
// its end, so that a special file, a huge file or a full disk is reported, never hung on,
// swallowed or destroyed. Every failure is a FileError that names the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace zephyrion {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest file read whole. The biggest Data file is a few MB.
inline constexpr uint64_t kMaxReadBytes = uint64_t{256} << 20;

// What a symbolic link as the last part of a path means: followed, or (reading) refused and
// (writing) replaced by the new file itself, for the program's own files.
enum class Links { kFollow, kRefuse };

// Reads a regular file whole. A FIFO, a device, a folder or a socket is refused before
// anything is read from it, and so is a file above maxBytes.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path, Links links = Links::kFollow,
                                   uint64_t maxBytes = kMaxReadBytes);

// Reads `length` bytes of a regular file from `offset` on, with the same checks; a file
// that has fewer is refused.
std::vector<uint8_t> ReadFileRange(const std::filesystem::path& path, uint64_t offset,
                                   uint64_t length);

// Writes a whole file: into a new file beside it that is flushed to the disk and renamed
// over it once every byte is written, so that a failed write or a crash never leaves a cut
// file under the real name. Creates a new file or replaces a regular one that its owner
// may write (through a symbolic link, the file it names, unless links are refused: then
// the link itself is replaced); anything else, a read-only file included, is refused.
void WriteFileBytes(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                    Links links = Links::kFollow);

// A file written as a run goes on (a replay, a trace): opened, or emptied when it is a
// regular file already, on construction; the same targets as WriteFileBytes are refused.
// Writes are buffered until Flush; the destructor writes what is left without reporting.
class OutputFile {
 public:
  explicit OutputFile(std::filesystem::path path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Write(std::span<const uint8_t> bytes);
  void Write(std::string_view text);
  // Hands everything written so far to the system.
  void Flush();
  // Flushes and closes; a close that fails (a full disk on some file systems) is reported.
  void Close();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  std::vector<uint8_t> buffer_;
};

// An exclusive lock (flock) on a file of its own, created when missing, held until the
// object goes; the system drops it when the process ends, however it ends. Waits a few
// seconds at most for another holder, then fails.
class FileLock {
 public:
  explicit FileLock(const std::filesystem::path& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_;
};

// Reports a failed write of standard output (a full disk behind a redirection): flushes it
// and throws FileError when any write to it failed.
void FinishStandardOutput();

}  // namespace zephyrion
