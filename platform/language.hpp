// The language of the game's texts: Japanese, the game's own, or English.
#pragma once

#include <optional>
#include <string_view>

namespace zephyrion {

enum class Language { Japanese, English };

// "ja" or "en".
std::optional<Language> ParseLanguage(std::string_view text);
std::string_view LanguageCode(Language language);

}  // namespace zephyrion
