#include "app/texts.hpp"

namespace zephyrion {

std::string TextIn(Language language, const GameText& text, int32_t number) {
  std::string line(language == Language::English ? text.english : text.japanese);
  const size_t at = line.find("{}");
  if (at != std::string::npos) line.replace(at, 2, std::to_string(number));
  return line;
}

const PanelText& ActionLabel(std::string_view key) {
  for (const texts::ActionText& action : texts::kActions) {
    if (action.key == key) return action.text;
  }
  return texts::kActions[0].text;
}

std::string_view TextIn(Language language, const PanelText& text) {
  return language == Language::English ? text.english : text.japanese;
}

}  // namespace zephyrion
