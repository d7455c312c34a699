#include "platform/formats/asset_names.hpp"

#include <cstdint>

namespace zephyrion {
namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Decodes the UTF-8 sequence at name[pos], advancing pos; returns -1 when it is malformed.
int32_t DecodeCodePoint(std::string_view name, size_t& pos) {
  const auto lead = static_cast<uint8_t>(name[pos]);
  size_t length;
  int32_t codePoint;
  int32_t lowest;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, codePoint = lead & 0x1F, lowest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codePoint = lead & 0x0F, lowest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codePoint = lead & 0x07, lowest = 0x10000;
  } else {
    return -1;
  }
  if (length > name.size() - pos) return -1;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(name[pos + i]);
    if ((next & 0xC0) != 0x80) return -1;
    codePoint = codePoint << 6 | (next & 0x3F);
  }
  if (codePoint < lowest || codePoint > 0x10FFFF) return -1;
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return -1;
  pos += length;
  return codePoint;
}

bool IsControl(int32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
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
    const int32_t codePoint = DecodeCodePoint(name, pos);
    if (codePoint < 0) return "name is not valid UTF-8 at byte " + std::to_string(start);
    if (IsControl(codePoint)) {
      return "name holds a control character at byte " + std::to_string(start);
    }
  }
  return {};
}

}  // namespace zephyrion
