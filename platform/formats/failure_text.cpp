#include "platform/formats/failure_text.hpp"

#include <new>
#include <system_error>

#include "platform/formats/utf8_text.hpp"

namespace zephyrion {

std::string FailureText(const std::exception& failure) {
  if (dynamic_cast<const std::bad_alloc*>(&failure)) return "memory ran out";
  // A thread that cannot get its stack (std::thread, under a memory limit).
  if (const auto* system = dynamic_cast<const std::system_error*>(&failure);
      system && system->code() == std::errc::resource_unavailable_try_again) {
    return "memory ran out (" + Printable(system->what()) + ")";
  }
  return Printable(failure.what());
}

}  // namespace zephyrion
