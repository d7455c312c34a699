/*
 * Folds, compares and checks item names; SameAssetName and AssetNameKey share one folding
 * function, so names match exactly when their keys are equal.
 */
#include "platform/formats/asset_names.hpp"

#include <cstdint>

#include "platform/formats/utf8_text.hpp"

namespace zephyrion {
namespace {

// Bytes of multi-byte UTF-8 characters are 0x80 or above, so they pass unchanged and folding
// cannot break a character.
char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool SameAssetName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::string AssetNameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key)
    c = LowerAscii(c);
  return key;
}

std::string AssetNameProblem(std::string_view name) {
  if (name.empty()) return "name is empty";
  if (name.size() > kMaxAssetNameBytes) {
    return "name is " + std::to_string(name.size()) + " bytes long, more than the " +
           std::to_string(kMaxAssetNameBytes) + " allowed";
  }
  for (size_t pos = 0; pos < name.size();) {
    const size_t start = pos;
    // Moves pos on to the next character, so `start` is kept to name the first byte of a bad one.
    const int32_t codePoint = DecodeCodePoint(name, pos);
    if (codePoint < 0) return "name is not valid UTF-8 at byte " + std::to_string(start);
    if (IsControlCharacter(codePoint)) {
      return "name holds a control character at byte " + std::to_string(start);
    }
  }
  return {};
}

}  // namespace zephyrion
