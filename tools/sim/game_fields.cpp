/*
 * Reads and writes the fields of the form and its game state by name, without a table of its own.
 * VisitGameState and VisitFormFields hand over each name with a member pointer, and templates
 * choose the check, the conversion or the JSON form from the field's type. Setting takes two
 * steps: CheckSettableField judges a name and value without needing a form, then SetField writes
 * them. References to sprites can be read, as ids, but not set.
 */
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

// False for a general type; the specialization below makes it true for a SpriteRef of whatever
// class. The visitors test it in if constexpr, so code for numbers is not instantiated for
// references.
template <class T>
constexpr bool kIsRef = false;
template <class T>
constexpr bool kIsRef<SpriteRef<T>> = true;

template <class Member>
constexpr bool kIsRefMember = kIsRef<FieldOf<Member>>;

// Calls visit(name, member) for every number and flag of the game state and of the
// form: what `set` may change. The references are the game's own.
template <class Visitor>
void VisitSettable(Visitor&& visit) {
  // Dropping the references here keeps them out of both the check and the write, so the two agree
  // on which names exist. A reference's name is refused like an unknown one.
  auto settable = [&](const char* name, auto member, const auto&) {
    if constexpr (!kIsRefMember<decltype(member)>) visit(name, member);
  };
  VisitGameState(settable);
  VisitFormFields(settable);
}

// The field a member pointer names: in the form's game state, or in the form itself.
template <class Field>
Field& FieldIn(TForm1& form, Field GameState::*member) {
  return form.State.*member;
}
// The class inside the member pointer selects the overload: GameState members are looked up in
// form.State, GameWorld members in the form itself.
template <class Field>
Field& FieldIn(TForm1& form, Field GameWorld::*member) {
  return form.*member;
}

// Returns an empty text when the value fits. The bool case must come first, since bool counts as
// integral too. For a uint8_t field, 2.5 fails because trunc gives 2, and 256 fails because the
// maximum is 255. Fields that are neither flags nor integers take the value as it is.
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

// Expects a value that CheckValue has passed: converting a double that is out of an integer type's
// range is undefined behaviour.
template <class Field>
void Assign(Field& field, double value) {
  if constexpr (std::is_same_v<Field, bool>) {
    field = value != 0;
  } else {
    field = static_cast<PlainNumber<Field>>(value);
  }
}

}  // namespace

std::string CheckSettableField(std::string_view name, double value) {
  // The refusal is the starting verdict and stays unless the visit meets the name; a match
  // replaces it with CheckValue's answer, which is empty on success.
  std::string verdict = "'" + std::string(name) + "' is no field that can be set";
  VisitSettable([&](std::string_view field, auto member) {
    if (field == name) verdict = CheckValue<PlainNumber<FieldOf<decltype(member)>>>(value);
  });
  return verdict;
}

// A name that matches no settable field changes nothing and reports nothing, so call
// CheckSettableField first.
void SetField(TForm1& form, std::string_view name, double value) {
  VisitSettable([&](std::string_view field, auto member) {
    if (field == name) Assign(FieldIn(form, member), value);
  });
}

nlohmann::ordered_json GameStateJson(const TForm1& form) {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  VisitGameState([&](const char* name, auto member, const auto&) {
    const auto& field = form.State.*member;
    using Field = FieldOf<decltype(member)>;
    if constexpr (kIsRef<Field>) {
      state[name] = RefJson(field);
    } else if constexpr (std::is_same_v<Field, int8_t>) {
      state[name] = static_cast<int>(field);
    } else {
      state[name] = static_cast<PlainNumber<Field>>(field);
    }
  });
  return state;
}

nlohmann::ordered_json FormJson(const TForm1& form) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  VisitFormFields([&](const char* name, auto member, const auto&) {
    if constexpr (!kIsRefMember<decltype(member)>) {
      json[name] = static_cast<PlainNumber<FieldOf<decltype(member)>>>(form.*member);
    }
  });
  json["LoadFailed"] = form.LoadFailed;
  json["TickRate"] = form.DXTimer.FrameRate();
  json["Caption"] = form.OwnerHost.Caption();
  json["TimerEnabled"] = form.DXTimer.Enabled();
  // A second pass over the same fields puts the references at the end: ordered_json keeps the
  // order of insertion.
  VisitFormFields([&](const char* name, auto member, const auto&) {
    if constexpr (kIsRefMember<decltype(member)>) json[name] = RefJson(form.*member);
  });
  return json;
}

}  // namespace zephyrion
