// The game-state record and the form's fields are listed once, with their start values:
// a field missing from the list, or one wrongly left out of the end-of-game reset, fails
// here.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "tests/support/game_fixture.hpp"
#include "world/player.hpp"

namespace zephyrion {
namespace {

// Stands for any field in an aggregate initializer; only ever counted, never made.
struct AnyField {
  template <class T>
  operator T() const;  // NOLINT(google-explicit-constructor)
};

// The number of fields of an aggregate: the most initializers it takes.
template <class T, class... Fields>
constexpr size_t FieldCount() {
  if constexpr (requires { T{Fields{}..., AnyField{}}; }) {
    return FieldCount<T, Fields..., AnyField>();
  } else {
    return sizeof...(Fields);
  }
}

template <class Start>
constexpr bool kNotResetStart = std::is_same_v<Start, NotReset>;

TEST(GameStateFields, TheVisitorListsEveryFieldOnceByItsOwnName) {
  const GameState s;
  std::set<const void*> fields;
  std::set<std::string> names;
  size_t visits = 0;
  VisitGameState([&](const char* name, auto member, const auto&) {
    ++visits;
    fields.insert(&(s.*member));
    names.insert(name);
  });
  EXPECT_EQ(visits, FieldCount<GameState>()) << "a field of GameState is not in VisitGameState";
  EXPECT_EQ(fields.size(), visits) << "a field is listed twice";
  EXPECT_EQ(names.size(), visits) << "two fields share a name";
}

// Any value but the start value: flags turned over, numbers moved off it.
template <class Field, class Start>
void MoveOff(Field& field, const Start& start) {
  if constexpr (std::is_same_v<Field, bool> && kNotResetStart<Start>) {
    field = !field;
  } else if constexpr (std::is_same_v<Field, bool>) {
    field = !start;
  } else if constexpr (std::is_arithmetic_v<PlainNumber<Field>>) {
    field = static_cast<PlainNumber<Field>>(7.5);  // every start value is 0, 3 or true
  }
}

class ResetTest : public testing::GameTest {
 protected:
  // A sprite the end of the game does not free: a reference to it reads empty only when
  // the reset empties it.
  TSpriteEngine elsewhere_{8, 8};
  TSprite* stray_ = Spawn<TSprite>(&elsewhere_);
};

TEST_F(ResetTest, TheEndOfAGameBringsBackEveryStartValueAndKeepsTheRest) {
  Start(1);
  Tick(10);
  TForm1& form = Form();
  // Every field off its start value; a reference names the stray sprite (the ship's own
  // reference cannot: no ship lives outside the game).
  auto moveOff = [&](auto& record, auto member, const auto& start) {
    auto& field = record.*member;
    using Field = std::remove_reference_t<decltype(field)>;
    if constexpr (std::is_arithmetic_v<PlainNumber<Field>>) {
      MoveOff(field, start);
    } else if constexpr (!std::is_same_v<Field, SpriteRef<TPlayer>>) {
      field = stray_;
    }
  };
  VisitGameState(
      [&](const char*, auto member, const auto& start) { moveOff(State(), member, start); });
  VisitFormFields(
      [&](const char*, auto member, const auto& start) { moveOff(form, member, start); });
  const GameState before = State();
  const int32_t counter = form.HighScore;

  form.titleset();

  // What a field holds afterwards, and which fields were left alone.
  std::set<std::string> kept;
  auto check = [&](const char* name, const auto& field, const auto& start, const auto& moved) {
    using Field = PlainNumber<std::remove_cvref_t<decltype(field)>>;
    if constexpr (kNotResetStart<std::remove_cvref_t<decltype(start)>>) {
      kept.insert(name);
      if constexpr (std::is_arithmetic_v<Field>) {
        EXPECT_EQ(field, moved) << name;
      } else {
        EXPECT_TRUE(field.Names(stray_)) << name;
      }
    } else if constexpr (std::is_arithmetic_v<Field>) {
      EXPECT_EQ(field, start) << name;
    } else {
      EXPECT_FALSE(field) << name;
    }
  };
  VisitGameState([&](const char* name, auto member, const auto& start) {
    check(name, State().*member, start, before.*member);
  });
  EXPECT_EQ(kept,
            (std::set<std::string>{"StarSpeed", "ScreenWidth", "ScreenHeight", "Playing",
                                   "WasPlaying", "LastTr", "FinalCore", "TowerBase", "LastBase"}))
      << "only these last from game to game";
  kept.clear();
  VisitFormFields([&](const char* name, auto member, const auto& start) {
    check(name, form.*member, start, counter);
  });
  EXPECT_EQ(kept, (std::set<std::string>{"HighScore", "ConquerorCount", "PerfectCount",
                                         "ChallengerCount"}))
      << "the run's counters last";
}

}  // namespace
}  // namespace zephyrion
