/*
 * Picks the English or Japanese half of a text, Japanese for any language but English, and turns
 * the score table's words into text to show.
 */
#include "app/texts.hpp"

namespace zephyrion {

std::string TextIn(Language language, const GameText& text, int32_t number) {
  std::string line(language == Language::English ? text.english : text.japanese);
  const size_t at = line.find("{}");
  // Only the first "{}" is filled; a text without one ignores the number.
  if (at != std::string::npos) line.replace(at, 2, std::to_string(number));
  return line;
}

std::string ReachedText(Language language, std::string_view reached) {
  auto in = [language](const PanelText& text) { return std::string(TextIn(language, text)); };
  if (reached == "final-open") return in(texts::kFinalOpen);
  if (reached == "final-shield") return in(texts::kFinalShield);
  if (reached == "clear-open") return in(texts::kClearOpen);
  if (reached == "clear-shield") return in(texts::kClearShield);
  if (reached.ends_with("-perfect")) return in(texts::kPerfect);
  // "stage3" has six characters, so substr(5) is "3" and the line reads "stage 3"; "stage12" falls
  // through unchanged.
  if (reached.starts_with("stage") && reached.size() == 6) {
    std::string line = in(texts::kStage);
    // Needs "{}" in both languages of kStage, or replace would throw.
    return line.replace(line.find("{}"), 2, reached.substr(5));
  }
  return std::string(reached);  // a table written by a later game
}

const PanelText& ActionLabel(std::string_view key) {
  for (const texts::ActionText& action : texts::kActions) {
    if (action.key == key) return action.text;
  }
  // An unknown key gets the first action's label.
  return texts::kActions[0].text;
}

std::string_view TextIn(Language language, const PanelText& text) {
  return language == Language::English ? text.english : text.japanese;
}

}  // namespace zephyrion
