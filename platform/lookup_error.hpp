#pragma once

#include <stdexcept>

namespace zephyrion {

// A missing image or sound name, or an index outside a list. Game objects do not catch
// it: it ends the frame tick, which reports it.
class LookupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The error of an index outside a list of `count` items.
[[noreturn]] void ThrowListIndexError(int index);

}  // namespace zephyrion
