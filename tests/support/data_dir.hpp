// Where the tests find the built Data folder: ZEPHYRION_DATA, which CTest sets for every test.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace zephyrion::testing {

inline std::filesystem::path DataDir() {
  const char* dir = std::getenv("ZEPHYRION_DATA");
  return dir ? dir : "Data";
}

}  // namespace zephyrion::testing
