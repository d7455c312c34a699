#include "tools/sim/game_fields.hpp"

#include <cmath>
#include <limits>
#include <type_traits>

#include "app/main_form.hpp"
#include "platform/host.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

template <class T>
nlohmann::ordered_json RefJson(const SpriteRef<T>& ref) {
  return ref ? nlohmann::ordered_json(ref.get()->Id()) : nlohmann::ordered_json(nullptr);
}

template <class T>
constexpr bool kIsRef = false;
template <class T>
constexpr bool kIsRef<SpriteRef<T>> = true;

// The form's counters that `set` may change, beside the game-state fields.
template <class Form, class Visitor>
void VisitFormCounters(Form& form, Visitor&& visit) {
  visit("HighScore", form.HighScore);
  visit("ConquerorCount", form.ConquerorCount);
  visit("PerfectCount", form.PerfectCount);
  visit("ChallengerCount", form.ChallengerCount);
  visit("TowerRelease", form.TowerRelease);
}

template <class Field>
std::string CheckValue(double value) {
  if constexpr (std::is_same_v<Field, bool>) {
    return value == 0 || value == 1 ? "" : "a flag is true, false, 1 or 0";
  } else if constexpr (std::is_integral_v<Field>) {
    if (value != std::trunc(value) || value < std::numeric_limits<Field>::min() ||
        value > std::numeric_limits<Field>::max()) {
      return "the value does not fit the field";
    }
    return "";
  } else {
    return "";
  }
}

template <class Visitor>
void VisitSettable(TForm1& form, Visitor&& visit) {
  VisitGameState(form.State, visit);
  VisitFormCounters(form, visit);
}

}  // namespace

std::string CheckSettableField(std::string_view name, double value) {
  std::string verdict = "'" + std::string(name) + "' is no field that can be set";
  auto check = [&](std::string_view field, auto& slot) {
    using Field = std::remove_reference_t<decltype(slot)>;
    if constexpr (!kIsRef<Field>) {
      if (field == name) verdict = CheckValue<Field>(value);
    }
  };
  GameState probe;
  VisitGameState(probe, check);
  struct Counters {
    int32_t HighScore, ConquerorCount, PerfectCount, ChallengerCount;
    bool TowerRelease;
  } counters{};
  VisitFormCounters(counters, check);
  return verdict;
}

void SetField(TForm1& form, std::string_view name, double value) {
  VisitSettable(form, [&](std::string_view field, auto& slot) {
    using Field = std::remove_reference_t<decltype(slot)>;
    if constexpr (std::is_same_v<Field, bool>) {
      if (field == name) slot = value != 0;
    } else if constexpr (std::is_arithmetic_v<Field>) {
      if (field == name) slot = static_cast<Field>(value);
    }
  });
}

nlohmann::ordered_json GameStateJson(const TForm1& form) {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  VisitGameState(form.State, [&](const char* name, const auto& field) {
    using Field = std::remove_cvref_t<decltype(field)>;
    if constexpr (kIsRef<Field>) {
      state[name] = RefJson(field);
    } else if constexpr (std::is_same_v<Field, int8_t>) {
      state[name] = static_cast<int>(field);
    } else {
      state[name] = field;
    }
  });
  return state;
}

nlohmann::ordered_json FormJson(const TForm1& form) {
  nlohmann::ordered_json json = {
      {"HighScore", form.HighScore},
      {"ConquerorCount", form.ConquerorCount},
      {"PerfectCount", form.PerfectCount},
      {"ChallengerCount", form.ChallengerCount},
      {"TowerRelease", form.TowerRelease},
      {"LoadFailed", form.LoadFailed},
      {"TickRate", form.DXTimer.FrameRate()},
      {"Caption", form.OwnerHost.Caption()},
      {"TimerEnabled", form.DXTimer.Enabled()},
      {"PlayerRef", RefJson(form.PlayerRef)},
  };
  const std::pair<const char*, const SpriteRef<TSprite>*> refs[] = {
      {"Boss2Ref", &form.Boss2Ref},     {"Boss3Ref", &form.Boss3Ref},
      {"Boss4Ref", &form.Boss4Ref},     {"Boss5aRef", &form.Boss5aRef},
      {"Boss6aRef", &form.Boss6aRef},   {"Boss4LRef", &form.Boss4LRef},
      {"Boss4RRef", &form.Boss4RRef},   {"Enemy09Ref", &form.Enemy09Ref},
      {"Enemy10Ref", &form.Enemy10Ref},
  };
  for (const auto& [name, ref] : refs)
    json[name] = RefJson(*ref);
  return json;
}

}  // namespace zephyrion
