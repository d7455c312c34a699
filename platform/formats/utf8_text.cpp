#include "platform/formats/utf8_text.hpp"

#include <cstdio>

namespace zephyrion {
namespace {

// Marks that reorder or break the text around them: the Arabic letter mark, the
// left-to-right and right-to-left marks, the line and paragraph separators, the embeddings
// and overrides, and the isolates.
bool IsLayoutControl(int32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

std::string Escape(const char* format, int32_t value) {
  char escaped[16];  // room for any value, though every caller passes at most 0xffff
  std::snprintf(escaped, sizeof escaped, format, static_cast<unsigned>(value));
  return escaped;
}

}  // namespace

int32_t DecodeCodePoint(std::string_view text, size_t& pos) {
  const auto lead = static_cast<uint8_t>(text[pos]);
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
  if (length > text.size() - pos) return -1;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<uint8_t>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return -1;
    codePoint = codePoint << 6 | (next & 0x3F);
  }
  if (codePoint < lowest || codePoint > 0x10FFFF) return -1;
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return -1;
  pos += length;
  return codePoint;
}

bool IsControlCharacter(int32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    const int32_t c = DecodeCodePoint(text, pos);
    if (c < 0) {
      out += Escape("\\x%02x", static_cast<uint8_t>(text[pos++]));
    } else if (c < 0x80 && IsControlCharacter(c)) {
      out += Escape("\\x%02x", c);
    } else if (IsControlCharacter(c) || IsLayoutControl(c)) {
      out += Escape("\\u%04x", c);
    } else {
      out.append(text.substr(start, pos - start));
    }
  }
  return out;
}

}  // namespace zephyrion
