// What a failure says to the player: its message, safe to print, with a failure to get
// memory said in words ("std::bad_alloc" and "Resource temporarily unavailable" say
// nothing to a player).
#pragma once

#include <exception>
#include <string>

namespace zephyrion {

std::string FailureText(const std::exception& failure);

}  // namespace zephyrion
