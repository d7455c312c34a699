// The simulator's trace: one JSON object per traced tick.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/host.hpp"

namespace zephyrion {

class TSpriteEngine;

// Every sprite below the root in tree order: parents before their children, children in
// creation order.
nlohmann::ordered_json SpritesJson(const TSpriteEngine& engine);
nlohmann::ordered_json EventJson(const HostEvent& event);
nlohmann::ordered_json EventsJson(const std::vector<HostEvent>& events);

}  // namespace zephyrion
