// What the game keeps between visits of its page: the items it keeps in files on the
// desktop (the high score, settings.ini, gamecontrollerdb.txt), in the browser's local
// storage for the page's address, each under "zephyrion/" and its file name. A browser
// that keeps no local storage (turned off, a private window that refuses it) fails every
// read and write, which the game reports once and plays on.
#pragma once

#include "platform/storage.hpp"

namespace zephyrion {

class BrowserStorage : public Storage {
 public:
  std::optional<std::string> Read(StoredItem item) override;
  void Write(StoredItem item, std::string_view contents) override;
  std::string Describe(StoredItem item) const override;
};

}  // namespace zephyrion
