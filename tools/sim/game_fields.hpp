// The game-state fields and form counters by name, for the simulator's `set` command and
// its traces.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zephyrion {

class TForm1;

// What is wrong with setting that field to that value; empty when it can be done.
std::string CheckSettableField(std::string_view name, double value);
// Sets a field that CheckSettableField accepts.
void SetField(TForm1& form, std::string_view name, double value);

// Every game-state field by its name; references as sprite ids or null.
nlohmann::ordered_json GameStateJson(const TForm1& form);
// The form's counters, flags, caption, timer and references.
nlohmann::ordered_json FormJson(const TForm1& form);

}  // namespace zephyrion
