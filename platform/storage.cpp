/*
 * Maps each stored item to one file path and reads, replaces, describes and link-tests it through
 * PathOf. The two folders are fixed when the storage is built, so later changes to the environment
 * do not move them. Write and LockScores create a missing folder first, while Read creates
 * nothing. Neither Read nor Write takes the lock, so a caller that compares before it replaces
 * must hold the result of LockScores across both.
 */
#include "platform/storage.hpp"

#include <cstdlib>
#include <span>
#include <system_error>

#include "platform/formats/file_io.hpp"

namespace zephyrion {
namespace {

constexpr const char* kFolder = "zephyrion";

// An XDG base directory: the variable when it holds an absolute path (the XDG rules
// say to ignore a relative one), else the default under the home folder.
std::optional<std::filesystem::path> BaseDir(const char* variable, const char* homeDefault) {
  const char* value = std::getenv(variable);
  // An empty value fails this test like a relative one: with XDG_DATA_HOME=data and HOME=/home/u
  // the result is /home/u/.local/share.
  if (value && value[0] == '/') return std::filesystem::path(value);
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / homeDefault;
  return std::nullopt;
}

// Ties the file lock to the lifetime of the returned object: dropping the StorageLock destroys
// lock_ with it.
class ScoresLock : public StorageLock {
 public:
  explicit ScoresLock(const std::filesystem::path& path) : lock_(path) {}

 private:
  FileLock lock_;
};

}  // namespace

uint64_t MaxStoredBytes(StoredItem item) {
  switch (item) {
    case StoredItem::HighScore:
      return 4 * 1024;
    case StoredItem::Scores:  // ten lines
    case StoredItem::Settings:
      return 64 * 1024;
    case StoredItem::ControllerMappings:
      return 2 * 1024 * 1024;
  }
  // Reached only by a value that is no enumerator; a new item needs a case here and in PathOf.
  return 0;
}

XdgStorage::XdgStorage(std::filesystem::path dataDir, std::filesystem::path configDir)
    : dataDir_(std::move(dataDir)), configDir_(std::move(configDir)) {}

std::optional<XdgStorage> XdgStorage::FromEnvironment() {
  const auto data = BaseDir("XDG_DATA_HOME", ".local/share");
  const auto config = BaseDir("XDG_CONFIG_HOME", ".config");
  // Both folders must resolve: without HOME, XDG_DATA_HOME alone is not enough.
  if (!data || !config) return std::nullopt;
  return XdgStorage(*data / kFolder, *config / kFolder);
}

std::optional<std::filesystem::path> XdgCacheDir() {
  const auto cache = BaseDir("XDG_CACHE_HOME", ".cache");
  if (!cache) return std::nullopt;
  return *cache / kFolder;
}

std::filesystem::path XdgStorage::PathOf(StoredItem item) const {
  switch (item) {
    case StoredItem::HighScore:
      return dataDir_ / "highscore";
    case StoredItem::Scores:
      return dataDir_ / "scores";
    case StoredItem::Settings:
      return configDir_ / "settings.ini";
    case StoredItem::ControllerMappings:
      return configDir_ / "gamecontrollerdb.txt";
  }
  return {};
}

std::string XdgStorage::Describe(StoredItem item) const {
  return PathOf(item).string();
}

std::optional<std::string> XdgStorage::Read(StoredItem item) {
  const std::filesystem::path path = PathOf(item);
  std::error_code error;
  // The status is that of the link itself, so a dangling link does not count as a missing item and
  // goes on to ReadFileBytes.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return std::nullopt;
  const std::vector<uint8_t> bytes = ReadFileBytes(path, Links::kFollow, MaxStoredBytes(item));
  return std::string(bytes.begin(), bytes.end());
}

void XdgStorage::MakeFolderOf(const std::filesystem::path& path) const {
  std::error_code error;
  // A folder that is already there keeps the permissions it has.
  if (std::filesystem::is_directory(path.parent_path(), error)) return;
  // The XDG base directory rules ask for 0700 on a folder the program creates.
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    throw std::runtime_error("cannot create " + path.parent_path().string() + ": " +
                             error.message());
  }
  // The error is not looked at, so a failure here does not stop the save.
  std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all, error);
}

void XdgStorage::Write(StoredItem item, std::string_view contents) {
  const std::filesystem::path path = PathOf(item);
  MakeFolderOf(path);
  WriteFileBytes(path,
                 std::span(reinterpret_cast<const uint8_t*>(contents.data()), contents.size()));
}

bool XdgStorage::IsLink(StoredItem item) const {
  std::error_code error;
  return std::filesystem::is_symlink(PathOf(item), error);
}

std::unique_ptr<StorageLock> XdgStorage::LockScores() {
  // The lock has a file of its own, so replacing a score file never replaces what is locked.
  const std::filesystem::path path = dataDir_ / "scores.lock";
  MakeFolderOf(path);
  return std::make_unique<ScoresLock>(path);
}

}  // namespace zephyrion
