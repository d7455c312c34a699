/*
 * Turns the text of an input script into lists of holds, joystick positions, lags and actions, and
 * answers what they say about one tick. ParseInputScript cuts the text into lines and words, and a
 * LineParser made for each non-blank line converts the words or throws a ScriptError with the line
 * number. The first error ends the parse, so no partial script gets out. The lists keep the order
 * of the lines, and the queries scan them from front to back, which is what decides overlaps and
 * the order of actions.
 */
#include "tools/sim/input_script.hpp"

#include <charconv>
#include <cmath>

namespace zephyrion {
namespace {

// The upper limit for ticks and for the step of a range.
constexpr int64_t kLastTick = 1'000'000'000;

// The words are views into the given line, so its text must outlive them. Counting '\r' as a blank
// lets lines that end in "\r\n" parse like the others.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
      ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
      ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole text must be a number: "12a" stops short of the end and "" has no digits, so both give
// nullopt, as does a number too large for int64_t. from_chars takes a minus sign but no plus sign
// and no leading blanks.
std::optional<int64_t> Integer(std::string_view text) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

class LineParser {
 public:
  LineParser(int line, std::vector<std::string_view> words)
      : line_(line), words_(std::move(words)) {}

  // Being noreturn, it lets the checks below go on to dereference an optional without an else
  // branch.
  [[noreturn]] void Fail(const std::string& reason) const { throw ScriptError(line_, reason); }

  // The count includes the command itself, so ExpectWords(3) for hold reports "takes 2 arguments".
  // words_[0] exists because blank lines never reach a LineParser.
  void ExpectWords(size_t count) const {
    if (words_.size() != count) {
      Fail("'" + std::string(words_[0]) + "' takes " + std::to_string(count - 1) + " arguments");
    }
  }

  // Does no bounds check; ExpectWords must have run before an index above 0 is used.
  std::string_view Word(size_t i) const { return words_[i]; }

  int64_t Tick(std::string_view text) const {
    const auto tick = Integer(text);
    if (!tick || *tick < 1 || *tick > kLastTick) {
      Fail("'" + std::string(text) + "' is no tick (ticks count from 1)");
    }
    return *tick;
  }

  // For "10-20/5" the dash splits off "10", the slash splits "20/5" into last 20 and step 5, and
  // the range covers 10, 15 and 20. A plain "7" becomes 7 to 7 with step 1. In "-5" the part
  // before the dash is empty, which Tick refuses.
  TickRange Range(std::string_view text) const {
    const size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
      const int64_t tick = Tick(text);
      return {tick, tick};
    }
    std::string_view last = text.substr(dash + 1);
    int64_t step = 1;
    if (const size_t slash = last.find('/'); slash != std::string_view::npos) {
      // The lower limit of 1 matters: TickRange::Covers takes a remainder by the step, and zero
      // would divide by zero.
      step = Number(last.substr(slash + 1), 1, kLastTick, "the step of a range");
      last = last.substr(0, slash);
    }
    const TickRange range{Tick(text.substr(0, dash)), Tick(last), step};
    if (range.last < range.first) Fail("the range " + std::string(text) + " ends before it starts");
    return range;
  }

  int64_t Number(std::string_view text, int64_t low, int64_t high, const char* what) const {
    const auto value = Integer(text);
    if (!value || *value < low || *value > high) {
      Fail(std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
           std::to_string(high));
    }
    return *value;
  }

  double Value(std::string_view text) const {
    if (text == "true") return 1;
    if (text == "false") return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", so isfinite has to turn them away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
      Fail("'" + std::string(text) + "' is no number");
    }
    return value;
  }

  // Looks up each name between commas and adds it to one set. A trailing comma leaves an empty
  // last name, which is looked up like the others.
  InputStates States(std::string_view list) const {
    InputStates states;
    size_t start = 0;
    while (true) {
      const size_t comma = list.find(',', start);
      const std::string_view name =
          list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
      const auto state = InputStateFromName(name);
      if (!state) Fail("'" + std::string(name) + "' is no input state");
      states.Set(*state);
      if (comma == std::string_view::npos) return states;
      start = comma + 1;
    }
  }

 private:
  int line_;
  std::vector<std::string_view> words_;
};

}  // namespace

// Overlapping holds add up here, while for the joystick and the lag the last covering line
// replaces the earlier ones.
InputStates InputScript::HeldAt(int64_t tick) const {
  InputStates held;
  for (const Hold& h : holds) {
    if (h.ticks.Covers(tick)) held.Merge(h.states);
  }
  return held;
}

JoystickPosition InputScript::JoystickAt(int64_t tick) const {
  JoystickPosition position;
  for (const Joy& j : joys) {
    if (j.ticks.Covers(tick)) position = j.position;
  }
  return position;
}

// Stays empty when no line covers the tick, which tells the caller to use the default lag.
std::optional<int32_t> InputScript::LagAt(int64_t tick) const {
  std::optional<int32_t> lag;
  for (const Lag& l : lags) {
    if (l.ticks.Covers(tick)) lag = l.ms;
  }
  return lag;
}

// The pointers lead into this script's own list, so they hold only while the script lives and its
// actions are not changed.
std::vector<const ScriptAction*> InputScript::ActionsBefore(int64_t tick) const {
  std::vector<const ScriptAction*> due;
  for (const ScriptAction& a : actions) {
    if (a.tick == tick) due.push_back(&a);
  }
  return due;
}

InputScript ParseInputScript(std::string_view text, const FieldCheck& checkField) {
  InputScript script;
  int lineNumber = 0;
  size_t start = 0;
  // A start equal to the size is still a valid, empty line, as after a final '\n'. Setting start
  // to size + 1 once no newline is left is what ends the loop.
  while (start <= text.size()) {
    const size_t end = text.find('\n', start);
    std::string_view line =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    start = end == std::string_view::npos ? text.size() + 1 : end + 1;
    // Counted before blank and comment lines are skipped, so that error messages match the line
    // numbers of the script.
    ++lineNumber;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos)
      line = line.substr(0, hash);
    auto words = Words(line);
    if (words.empty()) continue;
    const LineParser p(lineNumber, words);
    const std::string_view command = p.Word(0);
    if (command == "hold") {
      p.ExpectWords(3);
      script.holds.push_back({p.Range(p.Word(1)), p.States(p.Word(2))});
    } else if (command == "joy") {
      p.ExpectWords(4);
      const auto x = static_cast<int>(p.Number(p.Word(2), -100, 100, "a joystick position"));
      const auto y = static_cast<int>(p.Number(p.Word(3), -100, 100, "a joystick position"));
      script.joys.push_back({p.Range(p.Word(1)), {x, y}});
    } else if (command == "lag") {
      p.ExpectWords(3);
      const auto ms = static_cast<int32_t>(p.Number(p.Word(2), 1, 60'000, "a lag"));
      script.lags.push_back({p.Range(p.Word(1)), ms});
    } else if (command == "click") {
      p.ExpectWords(2);
      script.actions.push_back({ScriptAction::Kind::Click, p.Tick(p.Word(1)), {}, 0});
    } else if (command == "focus") {
      p.ExpectWords(3);
      const std::string_view how = p.Word(2);
      if (how != "on" && how != "off") p.Fail("focus is 'on' or 'off'");
      script.actions.push_back(
          {how == "on" ? ScriptAction::Kind::FocusOn : ScriptAction::Kind::FocusOff,
           p.Tick(p.Word(1)),
           {},
           0});
    } else if (command == "set") {
      p.ExpectWords(4);
      const int64_t tick = p.Tick(p.Word(1));
      const double value = p.Value(p.Word(3));
      // The check runs while the line number is still known, so a wrong field or value is reported
      // before the game starts rather than at its tick.
      if (const std::string wrong = checkField(p.Word(2), value); !wrong.empty()) p.Fail(wrong);
      // The field name is copied into a string because the word is only a view into the script
      // text, which the result may outlive.
      script.actions.push_back({ScriptAction::Kind::Set, tick, std::string(p.Word(2)), value});
    } else {
      p.Fail("unknown command '" + std::string(command) + "'");
    }
  }
  return script;
}

}  // namespace zephyrion
