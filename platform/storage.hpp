// What the game keeps for the player between runs: the best score, the settings and the
// controller mappings. The desktop keeps them in files under the XDG base directories; a
// run with --no-save, the simulator and the tests keep nothing at all.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zephyrion {

enum class StoredItem {
  HighScore,           // written by the game
  Scores,              // written by the game: the table of the ten best games
  Settings,            // written by the player: settings.ini
  ControllerMappings,  // written by the player: SDL's gamecontrollerdb.txt
};

// The most an item may hold. Each holds a little (SDL's own controller list is about half a
// megabyte); a far larger one is no file of ours, and is refused whole rather than read.
uint64_t MaxStoredBytes(StoredItem item);

// Held while a copy of the game reads, compares and replaces the scores, so that two games
// ending at once keep the better score.
class StorageLock {
 public:
  virtual ~StorageLock() = default;
};

class Storage {
 public:
  virtual ~Storage() = default;
  // The item's contents; nothing when it does not exist. Throws std::runtime_error when
  // it exists but cannot be read, or holds more than MaxStoredBytes.
  virtual std::optional<std::string> Read(StoredItem item) = 0;
  // Replaces the item as a whole, so that a crash leaves the old contents or the new,
  // never a mix. Throws std::runtime_error when it cannot be written.
  virtual void Write(StoredItem item, std::string_view contents) = 0;
  // Where the item is kept, for messages (as it stands: print it escaped).
  virtual std::string Describe(StoredItem item) const = 0;
  // Whether the item is a symbolic link to a file elsewhere: the player's own arrangement,
  // which the game writes through only where the file is plainly the item.
  virtual bool IsLink(StoredItem) const { return false; }
  // Keeps every other copy of the game away from the scores until the lock is dropped;
  // nothing where no other copy can come between a read and a write.
  virtual std::unique_ptr<StorageLock> LockScores() { return nullptr; }
};

// Files in $XDG_DATA_HOME/zephyrion (the high score) and $XDG_CONFIG_HOME/zephyrion (what
// the player writes), by default ~/.local/share/zephyrion and ~/.config/zephyrion.
class XdgStorage : public Storage {
 public:
  XdgStorage(std::filesystem::path dataDir, std::filesystem::path configDir);
  // The folders from the environment; nothing when neither XDG_*_HOME nor HOME says
  // where the home folder is.
  static std::optional<XdgStorage> FromEnvironment();

  std::optional<std::string> Read(StoredItem item) override;
  void Write(StoredItem item, std::string_view contents) override;
  std::string Describe(StoredItem item) const override;
  bool IsLink(StoredItem item) const override;
  // A lock on a file beside the scores (flock): it ends with the process, however that ends.
  std::unique_ptr<StorageLock> LockScores() override;
  // Where the game keeps the replays of the games played.
  std::filesystem::path ReplaysFolder() const { return dataDir_ / "replays"; }

 private:
  // Creates the item's folder when it is missing.
  void MakeFolderOf(const std::filesystem::path& path) const;
  std::filesystem::path PathOf(StoredItem item) const;

  std::filesystem::path dataDir_;
  std::filesystem::path configDir_;
};

// $XDG_CACHE_HOME/zephyrion (by default ~/.cache/zephyrion): what the game works out once
// and may lose at any time; nothing when no home folder is known.
std::optional<std::filesystem::path> XdgCacheDir();

// Keeps nothing: reads find no item, writes are dropped.
class NoStorage : public Storage {
 public:
  std::optional<std::string> Read(StoredItem) override { return std::nullopt; }
  void Write(StoredItem, std::string_view) override {}
  std::string Describe(StoredItem) const override { return "nowhere"; }
};

}  // namespace zephyrion
