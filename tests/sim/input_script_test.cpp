// The simulator's input script: what each command means, and the errors of malformed
// lines with their line numbers.
#include "tools/sim/input_script.hpp"

#include <gtest/gtest.h>

#include "tools/sim/game_fields.hpp"

namespace zephyrion {
namespace {

// CheckSettableField lets the parser reject a `set` on an unknown field or with an unfitting value
// while it reads the script, before a game runs.
InputScript Parse(std::string_view text) {
  return ParseInputScript(text, CheckSettableField);
}

TEST(InputScript, CommandsApplyToTheirTicks) {
  const InputScript s = Parse(
      "# a comment\n"
      "hold 2-4 Up,Button1   # fire while moving up\n"
      "hold 4 Left\n"
      "hold 20-25/2 Button2  # tapped: 20, 22, 24\n"
      "joy 3 -100 50\n"
      "lag 5-6 33\n"
      "click 7\n"
      "focus 8 off\n"
      "focus 9 on\n"
      "set 10 StageProgress 70\n"
      "set 10 Playing true\n");
  // Tick 4 is named by two holds, and their states add up: Button1 from the range 2-4 and Left
  // from its own line.
  EXPECT_FALSE(s.HeldAt(1).Has(InputState::Up));
  EXPECT_TRUE(s.HeldAt(2).Has(InputState::Up));
  EXPECT_TRUE(s.HeldAt(4).Has(Button(1)));
  EXPECT_TRUE(s.HeldAt(4).Has(InputState::Left));
  EXPECT_FALSE(s.HeldAt(5).Has(InputState::Up));
  // The loop runs one tick past each end of 20-25. A step of 2 from 20 gives 20, 22 and 24, so the
  // button is up at 25 although the range ends there.
  for (int64_t tick = 19; tick <= 26; ++tick) {
    EXPECT_EQ(s.HeldAt(tick).Has(Button(2)), tick == 20 || tick == 22 || tick == 24) << tick;
  }
  EXPECT_EQ(s.JoystickAt(3), (JoystickPosition{-100, 50}));
  EXPECT_EQ(s.JoystickAt(4), (JoystickPosition{}));
  EXPECT_EQ(s.LagAt(6), 33);
  EXPECT_FALSE(s.LagAt(7));
  ASSERT_EQ(s.ActionsBefore(7).size(), 1u);
  EXPECT_EQ(s.ActionsBefore(7)[0]->kind, ScriptAction::Kind::Click);
  EXPECT_EQ(s.ActionsBefore(8)[0]->kind, ScriptAction::Kind::FocusOff);
  // Actions for the same tick keep the order of their lines, and the flag `true` is stored as 1.
  ASSERT_EQ(s.ActionsBefore(10).size(), 2u);
  EXPECT_EQ(s.ActionsBefore(10)[0]->field, "StageProgress");
  EXPECT_EQ(s.ActionsBefore(10)[1]->value, 1);
}

TEST(InputScript, MalformedLinesAreRejectedWithTheirLineNumber) {
  struct Case {
    const char* line;
    const char* reason;
  };
  for (const Case& c : {
           Case{"jump 3", "unknown command 'jump'"},
           Case{"hold 0 Up", "'0' is no tick"},
           Case{"hold 5-3 Up", "ends before it starts"},
           Case{"hold 3 Up,Fire", "'Fire' is no input state"},
           Case{"hold 3 Button33", "'Button33' is no input state"},
           Case{"hold 3", "takes 2 arguments"},
           Case{"hold 3-9/0 Up", "the step of a range must be"},
           Case{"joy 3 0 101", "from -100 to 100"},
           Case{"lag 3 0", "from 1 to 60000"},
           Case{"focus 3 maybe", "'on' or 'off'"},
           Case{"set 3 Nothing 1", "'Nothing' is no field"},
           Case{"set 3 Lives 200", "does not fit"},
           Case{"set 3 Lives 1.5", "does not fit"},
           Case{"set 3 Playing 2", "a flag is"},
           Case{"set 3 LastBase 1", "'LastBase' is no field"},
           Case{"set 3 Score nan", "is no number"},
           Case{"click 99999999999", "is no tick"},
       }) {
    try {
      Parse(std::string("hold 1 Up\n\n") + c.line + "\n");
      // Reached only when the parser accepted the line, which fails the case.
      ADD_FAILURE() << c.line;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.Line(), 3) << c.line;
      // Each reason is only a piece of the message, so the rest of the wording may change.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace zephyrion
