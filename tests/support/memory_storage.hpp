// A storage that keeps its items in memory and counts the writes, for tests of what the
// game reads and keeps.
#pragma once

#include <map>
#include <stdexcept>

#include "platform/storage.hpp"

namespace zephyrion::testing {

class MemoryStorage : public Storage {
 public:
  std::optional<std::string> Read(StoredItem item) override {
    const auto found = items.find(item);
    if (found == items.end()) return std::nullopt;
    return found->second;
  }
  void Write(StoredItem item, std::string_view contents) override {
    if (failWrites) throw std::runtime_error("the disk is full");
    items[item] = std::string(contents);
    ++writes;
  }
  std::string Describe(StoredItem) const override { return "memory"; }

  std::map<StoredItem, std::string> items;
  int writes = 0;
  bool failWrites = false;
};

}  // namespace zephyrion::testing
