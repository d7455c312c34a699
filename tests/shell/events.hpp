// Reading the headless host's record of a tick: texts drawn, sounds, music, messages.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/host.hpp"

namespace zephyrion::testing {

// Searches recorded host events, so that tests can assert on what was drawn or played. A text
// matches only with its exact words, place and size.
inline bool HasText(const std::vector<HostEvent>& events, const std::string& text, int x, int y,
                    int size = 12) {
  return std::any_of(events.begin(), events.end(), [&](const HostEvent& e) {
    return e.kind == HostEvent::Kind::Text && e.name == text && e.x == x && e.y == y &&
           e.size == size;
  });
}

// An empty name or op matches everything, so leaving both out counts all events of the kind.
inline int Count(const std::vector<HostEvent>& events, HostEvent::Kind kind,
                 const std::string& name = {}, const std::string& op = {}) {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const HostEvent& e) {
    return e.kind == kind && (name.empty() || e.name == name) && (op.empty() || e.op == op);
  }));
}

}  // namespace zephyrion::testing
