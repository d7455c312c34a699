// Item names of the asset lists. Lookups by name ignore the case of ASCII letters (other
// characters must match exactly), and a list never holds two names that compare equal
// that way, so every item can be found by its name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zephyrion {

// Longest item name, in bytes of UTF-8.
inline constexpr size_t kMaxAssetNameBytes = 255;

// True when the names are equal ignoring the case of the ASCII letters A-Z.
bool SameAssetName(std::string_view a, std::string_view b);

// The name with ASCII letters lowered: equal keys for names that SameAssetName matches.
std::string AssetNameKey(std::string_view name);

// Empty when the name is acceptable, else what is wrong with it: empty, longer than
// kMaxAssetNameBytes, not valid UTF-8 (overlong forms and surrogates included), or
// holding a control character.
std::string AssetNameProblem(std::string_view name);

}  // namespace zephyrion
